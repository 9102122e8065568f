#include "analysis/Expectation.h"

#include "texts/Messages.h"

namespace zenoku::analysis {

std::string checkExpectRequest(const ExpectRequest& request) {
    if (request.since < 0) return std::string(texts::kSinceNegative);
    if (request.rule.quitAfter < 0) return std::string(texts::kQuitAfterNegative);
    if (request.rule.closing && *request.rule.closing < 0)
        return std::string(texts::kClosingNegative);
    if (request.rule.exchange.numerator <= 0 || request.rule.exchange.denominator <= 0)
        return std::string(texts::kExchangeRateInvalid);
    if (request.rule.medalsInHand < 0) return std::string(texts::kMedalsInHandNegative);
    if (!(request.rule.gamesPerHour > 0)) return std::string(texts::kGamesPerHourNotPositive);
    if (request.trials < 1) return std::string(texts::kTrialsBelowOne);
    if (request.today)
        if (auto bad = checkHallEvidence(*request.today)) return *bad;
    return {};
}

ExpectResult expect(const ExpectRequest& request, const ExpectProgress&) {
    ExpectResult result;
    result.request = request;
    return result;
}

std::array<double, kLevelCount> expectPosterior(const SettingPrior& prior,
                                                const std::optional<HallEvidence>&, std::int32_t,
                                                MachineStart) {
    return prior.weights;
}

std::int32_t sinceLimit(Level, MachineStart) {
    return 0;
}

std::string checkZonesRequest(const ZonesRequest&) {
    return {};
}

ZonesResult zones(const ZonesRequest& request, const ExpectProgress&) {
    ZonesResult result;
    result.request = request;
    return result;
}

std::string checkQuitCurveRequest(const QuitCurveRequest&) {
    return {};
}

QuitCurveResult quitCurve(const QuitCurveRequest& request, const ExpectProgress&) {
    QuitCurveResult result;
    result.request = request;
    return result;
}

} // namespace zenoku::analysis
