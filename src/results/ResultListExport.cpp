/*
 * Writes one result list to a stream through a TableWriter, caption row first. Game-list rows are
 * built one at a time from the history, while the bonus, role and trigger lists write their stored
 * text rows through writeRows.
 */
#include "results/ResultListExport.h"

#include <array>
#include <string_view>
#include <vector>

namespace zenoku {

namespace {

template <std::size_t N>
void writeRows(TableWriter& table, const std::array<std::string_view, N>& captions,
               const std::vector<TextRow>& rows) {
    table.row(captions);
    for (const TextRow& r : rows)
        table.row(r);
}

} // namespace

void writeResultList(std::ostream& out, const Results& results, ResultList list,
                     TableWriter::Format format) {
    TableWriter table(out, format);
    switch (list) {
    case ResultList::Games:
        table.row(kGameListCaptions);
        // Each row's texts are made just before they are written, so only one game row's strings
        // exist at a time.
        for (std::size_t k = 0; k < results.gameList.rowCount(); ++k)
            table.row(results.gameList.row(k));
        break;
    case ResultList::Bonuses:
        writeRows(table, kBonusListCaptions, results.bonusRows);
        break;
    case ResultList::Roles:
        writeRows(table, kRoleListCaptions, results.roleRows);
        break;
    case ResultList::Triggers:
        writeRows(table, kTriggerListCaptions, results.triggerRows);
        break;
    }
}

} // namespace zenoku
