#include "analysis/JsonText.h"
#include "analysis/MachineTheory.h"
#include "analysis/TheoryTable.h"
#include "cli/Cli.h"
#include "cli/Command.h"
#include "sim/StartInputs.h"
#include "texts/Messages.h"

#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

namespace zenoku {

namespace {

enum class TheoryFormat { Text, Tsv, Json };

struct TheoryOptions {
    std::optional<std::string> level;
    TheoryFormat format = TheoryFormat::Text;
};

/// Columns of display width: the CJK and full-width characters take two.
std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three-byte characters from U+1100 on (kana, kanji, full-width forms) are wide,
        // bar a few symbols such as "≤".
        width += length >= 3 && text.substr(i, 3) != "≤" ? 2 : 1;
        i += length;
    }
    return width;
}

void printText(std::ostream& out, const std::vector<analysis::TheoryRow>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.cells.size() + 1) widths.resize(row.cells.size() + 1, 0);
        widths[0] = std::max(widths[0], displayWidth(row.label));
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            widths[c + 1] = std::max(widths[c + 1], displayWidth(row.cells[c]));
    }
    for (const auto& row : rows) {
        out << row.label << std::string(widths[0] - displayWidth(row.label), ' ');
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            out << "  " << std::string(widths[c + 1] - displayWidth(row.cells[c]), ' ')
                << row.cells[c];
        out << '\n';
    }
}

int theory(const TheoryOptions& options, CliContext& context) {
    std::vector<int> levels;
    if (options.level) {
        // The same checks and messages as the level of a run; a hidden level has no theory.
        if (*options.level == kHiddenLevelText) {
            context.usageError("theory", "--level takes 1..6 here: a hidden level has no theory");
            return kExitBadInput;
        }
        const auto level = parseInteger(*options.level);
        if (!level) {
            context.err << texts::notAnInteger(*options.level) << '\n';
            return kExitBadInput;
        }
        if (*level < 1 || *level > kLevelCount) {
            context.err << texts::kLevelOutOfRange << '\n';
            return kExitBadInput;
        }
        levels.push_back(*level);
    } else {
        for (int l = 1; l <= kLevelCount; ++l)
            levels.push_back(l);
    }
    std::vector<analysis::MachineTheory> theories;
    for (int l : levels)
        theories.push_back(analysis::machineTheory(l));

    std::ostream& out = context.out;
    switch (options.format) {
    case TheoryFormat::Json: {
        out << analysis::jsonText(analysis::theoryJson(theories));
        break;
    }
    case TheoryFormat::Tsv:
    case TheoryFormat::Text: {
        std::vector<analysis::TheoryRow> rows{analysis::theoryHeader(theories)};
        for (auto& row : analysis::theoryRows(theories))
            rows.push_back(std::move(row));
        if (options.format == TheoryFormat::Text) {
            printText(out, rows);
            break;
        }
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
                return formats.count(s) ? std::string()
                                        : "takes text, tsv or json, not '" + s + "'";
            },
            ""));
    cmd->footer("The figures assume ideal independent draws; the long-run ones (実BIG確率 and "
                "below) are the machine's stationary chain between normal games. See "
                "docs/theory.md.");
    cmd->callback([options, &context] { context.exitCode = theory(*options, context); });
}

} // namespace zenoku
