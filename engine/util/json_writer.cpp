/*
 * Dumps JSON without indentation, leaving valid non-ASCII characters unescaped.
 */
#include "engine/util/json_writer.h"

namespace Engine {

std::string WriteCompact(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine
