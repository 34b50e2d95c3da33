#include "platform/assets/json_file.h"

#include "platform/assets/file_read.h"

namespace eg {

namespace {
struct TooDeep {};
}  // namespace

nlohmann::json parseJsonText(std::string_view text, std::string& error, bool allowComments) {
  using json = nlohmann::json;
  // The parser itself is iterative; the limit protects whoever recurses over the result.
  // depth counts the containers already open when another one starts.
  json::parser_callback_t limit = [](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return json::parse(text, limit, true, allowComments);
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const json::out_of_range& e) {
    error = std::string("a number out of range: ") + e.what();
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
  }
  return nullptr;
}

nlohmann::json readJsonFile(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!readRegularFile(file, text, error)) {
    if (error == "no such file") error = "cannot open the file";
    return nullptr;
  }
  return parseJsonText(text, error);
}

}  // namespace eg
