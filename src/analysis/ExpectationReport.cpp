#include "analysis/ExpectationReport.h"

namespace zenoku::analysis {

nlohmann::ordered_json expectJson(const ExpectResult&) {
    return nlohmann::ordered_json::object();
}
std::string expectText(const ExpectResult&) {
    return {};
}
nlohmann::ordered_json zonesJson(const ZonesResult&) {
    return nlohmann::ordered_json::array();
}
std::string zonesText(const ZonesResult&, std::int32_t) {
    return {};
}
std::string zonesTsv(const ZonesResult&) {
    return {};
}
nlohmann::ordered_json quitCurveJson(const QuitCurveResult&) {
    return nlohmann::ordered_json::array();
}
std::string quitCurveText(const QuitCurveResult&, std::int32_t) {
    return {};
}
std::string quitCurveTsv(const QuitCurveResult&) {
    return {};
}

} // namespace zenoku::analysis
