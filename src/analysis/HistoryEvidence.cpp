#include "analysis/HistoryEvidence.h"

#include "machine/Slot.h"

namespace zenoku::analysis {

namespace {

/// A stored trigger code that cuts a countdown short.
bool isCut(std::int32_t code) {
    const auto trigger = triggerOfCode(code);
    return trigger && isTrigger(*trigger) && *trigger != RtTriggerCode::Countdown;
}

} // namespace

HistoryEvidenceCollector::HistoryEvidenceCollector(const MachineBefore& before) {
    if (before.known) {
        m_stockKnown = true;
        m_big = before.bigStock;
        m_reg = before.regStock;
        m_outcomeKnown = true;
        m_outcome = codeOf(before.outcome);
        m_runKnown = true;
        m_run = before.replayRun;
        // A run that starts with stock left draws its countdown from the post-bonus table.
        m_cycle = m_big + m_reg > 0 ? Cycle::AfterBonusPending : Cycle::None;
    }
}

void HistoryEvidenceCollector::startUnknown() {
    m_cycle = Cycle::Unknown;
    m_cut = false;
}

void HistoryEvidenceCollector::observeExact(CountdownTable table, std::int32_t length) {
    m_evidence.exactCountdowns[static_cast<std::size_t>(table)].push_back(length);
}

void HistoryEvidenceCollector::observeAtLeast(CountdownTable table, std::int32_t bound) {
    if (bound > 1) m_evidence.countdownsAtLeast[static_cast<std::size_t>(table)].push_back(bound);
}

void HistoryEvidenceCollector::add(const PlayRecord& r) {
    ++m_evidence.games;
    if (r.isNormalGame()) {
        addNormal(r);
    } else {
        // Bonus games draw no flag and move no stock.
        if (m_stockKnown && (r.BigStock != m_big || r.RegStock != m_reg)) {
            ++m_evidence.inconsistentRecords;
            startUnknown();
        }
        m_big = r.BigStock;
        m_reg = r.RegStock;
        m_stockKnown = true;
        m_previousNormal = false;
    }
    m_outcome = r.Outcome;
    m_outcomeKnown = true;
}

void HistoryEvidenceCollector::addNormal(const PlayRecord& r) {
    HistoryEvidence& e = m_evidence;
    ++e.normalGames;
    const bool release = r.isRelease();
    // Bonus games and the start of a run clear the trigger.
    const std::int32_t triggerBefore = m_previousNormal ? m_previousTrigger : 0;
    const bool inconsistentTrigger = !r.trigger() ||
                                     (triggerBefore != 0 && r.RtTrigger != triggerBefore) ||
                                     (release && triggerBefore == 0 && isCut(r.RtTrigger)) ||
                                     (!release && r.is(RtTriggerCode::Countdown));

    // 1. The bonus lottery, read from the stock counts.
    int flag = -1; // 0 BIG, 1 REG, 2 none, -1 not read
    if (m_stockKnown) {
        const std::int32_t dBig = r.BigStock - m_big + (r.is(OutcomeCode::BigRelease));
        const std::int32_t dReg = r.RegStock - m_reg + (r.is(OutcomeCode::RegRelease));
        const bool popped =
            !release || (r.is(OutcomeCode::BigRelease) ? m_big + dBig > 0 : m_reg + dReg > 0);
        if (dBig >= 0 && dReg >= 0 && dBig + dReg <= 1 && popped && !inconsistentTrigger) {
            flag = dBig == 1 ? 0 : dReg == 1 ? 1 : 2;
            if (flag == 0) {
                ++e.bigFlags;
            } else if (flag == 1) {
                ++e.regFlags;
            } else {
                const bool bigCapped = m_big >= TSlot::kStockCap;
                const bool regCapped = m_reg >= TSlot::kStockCap;
                ++(bigCapped && regCapped ? e.noFlagsBothCapped
                   : bigCapped            ? e.noFlagsBigCapped
                   : regCapped            ? e.noFlagsRegCapped
                                          : e.noFlags);
            }
        } else {
            ++e.inconsistentRecords;
        }
    }
    if (flag < 0) {
        ++e.unreadGames;
        startUnknown();
    }
    const bool stockBefore = m_stockKnown && m_big + m_reg > 0;

    // 2. The release cycle this game belongs to.
    if (m_cycle == Cycle::AfterBonusPending) {
        m_cycle = Cycle::AfterBonus;
        m_cut = false;
        m_elapsed = 1;
    } else if (m_cycle == Cycle::AfterBonus || m_cycle == Cycle::FirstStock) {
        ++m_elapsed;
    } else if (m_cycle == Cycle::None && flag >= 0 && flag < 2 && !stockBefore) {
        // The flag entered an empty stock: a first-release countdown starts in this game.
        m_cycle = Cycle::FirstStock;
        m_cut = false;
        m_elapsed = 0;
    }
    const bool inCycle = m_cycle == Cycle::AfterBonus || m_cycle == Cycle::FirstStock;

    // 3. A trigger cuts the countdown short: it was still running, so it was at least m.
    if (inCycle && !m_cut && triggerBefore == 0 && isCut(r.RtTrigger) && !release) {
        observeAtLeast(cycleTable(), m_elapsed);
        m_cut = true;
    }

    // 4. The replay run before this game's role: a game that takes a bet clears it.
    const bool lastWasReplay = m_outcome == codeOf(OutcomeCode::Replay);
    const bool runKnown = m_outcomeKnown && (!lastWasReplay || m_runKnown);
    const std::int32_t runBefore = lastWasReplay ? m_run : 0;

    if (release) {
        // A release that no trigger preceded came when the countdown ran out, and its dropped
        // role was no trigger.
        if (r.is(RtTriggerCode::Countdown) && triggerBefore == 0 && runKnown) {
            ++(runBefore >= 2 ? e.quietReleasesAfterReplays : e.quietReleases);
        }
        if (inCycle && !m_cut && r.is(RtTriggerCode::Countdown)) {
            if (m_elapsed >= 1)
                observeExact(cycleTable(), m_elapsed);
            else
                ++e.inconsistentRecords;
        }
        // The bonus follows; a stock left after it starts a post-bonus countdown, whatever was
        // known of the cycle before.
        m_cycle = r.BigStock + r.RegStock > 0 ? Cycle::AfterBonusPending : Cycle::None;
        m_runKnown = false;
    } else {
        if (const auto outcome = r.outcome(); outcome && *outcome <= kLastRole) {
            ++e.roles[outcomeIndex(*outcome)];
        } else {
            ++e.inconsistentRecords;
        }
        // Replays count only while something is stocked and no trigger is set.
        const bool stockNow = r.BigStock + r.RegStock > 0 || stockBefore;
        m_run =
            r.is(OutcomeCode::Replay) && triggerBefore == 0 && stockNow ? runBefore + 1 : runBefore;
        m_runKnown = runKnown;
        // Nothing stocked: no countdown runs.
        if (r.BigStock + r.RegStock == 0) {
            m_cycle = Cycle::None;
            m_cut = false;
        }
    }

    m_big = r.BigStock;
    m_reg = r.RegStock;
    m_stockKnown = true;
    m_previousNormal = true;
    m_previousTrigger = r.RtTrigger;
}

HistoryEvidence HistoryEvidenceCollector::finish() {
    // A countdown still running after the last game had not run out by then.
    if ((m_cycle == Cycle::AfterBonus || m_cycle == Cycle::FirstStock) && !m_cut)
        observeAtLeast(cycleTable(), m_elapsed + 1);
    m_cycle = Cycle::Unknown;
    return std::move(m_evidence);
}

HistoryEvidence collectHistoryEvidence(const PlayHistory& history, const MachineBefore& before) {
    HistoryEvidenceCollector collector(before);
    for (const PlayRecord& r : history)
        collector.add(r);
    return collector.finish();
}

} // namespace zenoku::analysis
