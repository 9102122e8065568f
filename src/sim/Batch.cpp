/*
 * Plays a batch of runs on one machine and writes each run's history to its own file, named after
 * the chosen name with the run's level, play count and run number. batchFileName builds each name
 * and RunBatch loops over the runs. Each run after the first records into the memory of the run
 * before it. RunBatch stops at the first file that cannot be created or written, and returns what
 * it finished.
 */
#include "sim/Batch.h"

#include "simfile/SimFile.h"

namespace zenoku {

// For "out/sim.txt", level 3, 1000 plays and run 2, the suffix "3_1000_2" goes before the first
// dot after the last slash, giving "out/sim3_1000_2.txt"; "sim" becomes "sim3_1000_2", and dots in
// directory names are ignored.
std::string batchFileName(std::string_view chosenName, std::int32_t level, std::int32_t plays,
                          std::int32_t run) {
    const std::string suffix =
        std::to_string(level) + "_" + std::to_string(plays) + "_" + std::to_string(run);
    const auto slash = chosenName.find_last_of('/');
    const auto nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = chosenName.find('.', nameStart);
    std::string name(chosenName);
    if (dot == std::string_view::npos)
        name += suffix;
    else
        name.insert(dot, suffix);
    return name;
}

BatchResult RunBatch(TSlot& slot, const BatchRequest& request, const BatchCallbacks& callbacks,
                     FileLayer& files, PlayHistory storage) {
    BatchResult result;
    for (std::int32_t i = 1; i <= request.runs; ++i) {
        // The first run uses the storage the caller passed in.
        if (i > 1) storage = reclaimStorage(std::move(result.lastRun.history));
        result.lastRun = RunSimulation(slot, request.run, std::move(storage),
                                       [&](const RunReport& report, PlayHistory&) {
                                           if (callbacks.beforeGames)
                                               callbacks.beforeGames(i, report);
                                       });
        const SimHeader& header = result.lastRun.header;
        const std::string name = batchFileName(request.chosenName, header.level, header.plays, i);
        const std::unique_ptr<OutputFile> out = files.create(name);
        // On failure `completed` stays false, `files` lists only the files already written, and
        // `lastRun` still holds the run just played.
        if (!out) return result;
        if (callbacks.saving)
            callbacks.saving(name, static_cast<int>(std::int64_t{100} * i / request.runs));
        if (!writeSimFile(*out, SimVariant::Batch, header, *result.lastRun.history)) return result;
        result.files.push_back(name);
    }
    result.completed = true;
    return result;
}

} // namespace zenoku
