#pragma once

// Helpers the chart tests share: a seeded run through the core, mouse gestures sent straight
// to a widget, and pictures written to the build folder.

#include "../MouseInput.h"
#include "history/PlayHistory.h"
#include "machine/Slot.h"
#include "results/Results.h"
#include "sim/Run.h"

#include <QImage>
#include <QString>
#include <memory>
#include <stdexcept>

namespace zenoku::test {

/// Plays one run of `plays` normal games at `level` on a machine seeded with `seed` and
/// computes what the window shows for it.
inline Results seededResults(std::uint32_t seed, std::int32_t plays, std::int32_t level) {
    TSlot slot(seed);
    std::optional<Results> results =
        buildResults(RunSimulation(slot, RunRequest{plays, level, false}).history);
    if (!results) throw std::runtime_error("the seeded run cannot be shown");
    return std::move(*results);
}

inline QString picturePath(const char* name) {
    return QStringLiteral(ZENOKU_PICTURE_DIR "/") + QString::fromLatin1(name);
}

} // namespace zenoku::test
