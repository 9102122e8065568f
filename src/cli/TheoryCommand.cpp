/*
 * Registers the theory subcommand, which computes machineTheory for one setting level, or for all
 * of them, and prints the figures. In text and TSV, a header row is followed by the rows from
 * theoryRows, with one cell per level. The text form aligns these rows as a table, and the TSV
 * form joins cells with tabs. JSON is printed from theoryJson. The level is checked with the same
 * messages as a run's level.
 */
#include "analysis/JsonText.h"
#include "analysis/MachineTheory.h"
#include "analysis/TheoryTable.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "results/TextTable.h"
#include "sim/StartInputs.h"
#include "texts/CommandLineTexts.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

// Chosen through the --format map below.
enum class TheoryFormat { Text, Tsv, Json };

struct TheoryOptions {
    // With no value, every level in kAllLevels is used.
    std::optional<std::string> level;
    TheoryFormat format = TheoryFormat::Text;
};

// The label becomes the first column, followed by the row's cells, and the columns are padded to a
// common width with two spaces between them.
void printText(std::ostream& out, const std::vector<analysis::TheoryRow>& rows) {
    std::vector<TextRow> table;
    for (const auto& row : rows) {
        table.push_back({row.label});
        table.back().insert(table.back().end(), row.cells.begin(), row.cells.end());
    }
    std::string text;
    appendAlignedTable(text, table, columnWidths(table), "  ");
    out << text;
}

int theory(const TheoryOptions& options, CliContext& context) {
    std::vector<Level> levels;
    if (options.level) {
        // The same checks and messages as the level of a run; a hidden level has no theory.
        if (*options.level == kHiddenLevelText) {
            context.usageError("theory", "--level: " + std::string(texts::kHiddenLevelHasNoTheory));
            return kExitBadInput;
        }
        const auto number = parseInteger(*options.level);
        if (!number) {
            context.usageError("theory", texts::notAnInteger(*options.level));
            return kExitBadInput;
        }
        // A number outside the valid levels gives nullopt and the range message.
        const std::optional<Level> level = Level::from(*number);
        if (!level) {
            context.usageError("theory", texts::kLevelOutOfRange);
            return kExitBadInput;
        }
        levels.push_back(*level);
    } else {
        levels.assign(kAllLevels.begin(), kAllLevels.end());
    }
    std::vector<analysis::MachineTheory> theories;
    for (const Level l : levels)
        theories.push_back(analysis::machineTheory(l));

    std::ostream& out = context.out;
    switch (options.format) {
    case TheoryFormat::Json: {
        out << analysis::jsonText(analysis::theoryJson(theories));
        break;
    }
    case TheoryFormat::Tsv:
    case TheoryFormat::Text: {
        // The header row comes first, so the text table aligns it with the figures.
        std::vector<analysis::TheoryRow> rows{analysis::theoryHeader(theories)};
        for (auto& row : analysis::theoryRows(theories))
            rows.push_back(std::move(row));
        if (options.format == TheoryFormat::Text) {
            printText(out, rows);
            break;
        }
        // TSV: the label, then each cell after a tab, one line per row.
        for (const auto& row : rows) {
            out << row.label;
            for (const auto& cell : row.cells)
                out << '\t' << cell;
            out << '\n';
        }
        break;
    }
    }
    return kExitOk;
}

} // namespace

void addTheoryCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<TheoryOptions>();
    CLI::App* cmd = app.add_subcommand(
        "theory", "print the machine's exact figures (理論値) per setting level");
    cmd->add_option_function<std::string>(
           "--level", [options](const std::string& level) { options->level = level; },
           "setting level \"1\"..\"6\" (default: all six)")
        ->type_name("L");
    const std::map<std::string, TheoryFormat> formats{
        {"text", TheoryFormat::Text}, {"tsv", TheoryFormat::Tsv}, {"json", TheoryFormat::Json}};
    cmd->add_option_function<std::string>(
           "--format",
           [options, formats](const std::string& name) { options->format = formats.at(name); },
           "text (a table, one column per level; the default), tsv (the same rows "
           "tab-separated) or json (an array of objects, one per level)")
        ->type_name("F")
        ->check(CLI::Validator(
            [formats](std::string& s) {
                return formats.count(s) ? std::string() : texts::notAChoice(s, "text、tsv、json");
            },
            ""));
    cmd->footer("The figures assume ideal independent draws; the long-run ones (実BIG確率 and "
                "below) are the machine's stationary chain between normal games. See "
                "docs/theory.md.");
    // The command's result reaches the caller only through context.exitCode.
    cmd->callback([options, &context] { context.exitCode = theory(*options, context); });
}

} // namespace zenoku
