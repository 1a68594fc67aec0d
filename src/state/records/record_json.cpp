#include "state/records/record_json.h"

#include "platform/json_reading.h"

namespace glim::record_json {

// A value of another kind reads as the zero of the field's kind.
template <class T>
void ReadZeroed(const nlohmann::json& j, T& out) {
    if (!plat::JsonTo(j, out)) out = T{};
}

void ReadValue(const nlohmann::json& j, int& out) {
    ReadZeroed(j, out);
}

void ReadValue(const nlohmann::json& j, float& out) {
    ReadZeroed(j, out);
}

void ReadValue(const nlohmann::json& j, double& out) {
    ReadZeroed(j, out);
}

void ReadValue(const nlohmann::json& j, bool& out) {
    ReadZeroed(j, out);
}

void ReadValue(const nlohmann::json& j, std::string& out) {
    ReadZeroed(j, out);
}

}  // namespace glim::record_json
