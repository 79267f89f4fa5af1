/*
 * Reads level records from XML and serves them by level number. level_record loads the built-in
 * asset if shared state holds no data yet, and later lookups go to that parsed copy. Attribute
 * values stay text until a read overload converts them, and a value that is missing or malformed
 * leaves the caller's variable as it was, with a warning in the log.
 */
#include "game/state/level_data.h"

#include <limits>
#include <pugixml.hpp>

#include "engine/core/asset.h"
#include "engine/core/fault.h"
#include "engine/core/text.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr std::string_view kLevelPrefix = "Level";

bool names_a_level(std::string_view element) {
    // The number must be above 0, so Level12 counts and Level0 does not.
    return element.starts_with(kLevelPrefix) && to_int(element.substr(kLevelPrefix.size())) > 0;
}

}  // namespace

const std::string* LevelRecord::find(const std::string& attribute) const {
    const auto found = attributes_.find(attribute);
    if (found != attributes_.end()) return &found->second;
    log::warning("{} has no {}", name_, attribute);
    return nullptr;
}

void LevelRecord::read(const std::string& attribute, std::string& value) const {
    if (const std::string* text = find(attribute)) value = *text;
}

void LevelRecord::read(const std::string& attribute, int& value) const {
    const std::string* text = find(attribute);
    if (!text) return;
    const auto number = to_int(*text);
    if (!number) return log::warning("{} of {} is not a whole number", attribute, name_);
    value = *number;
}

void LevelRecord::read(const std::string& attribute, float& value) const {
    const std::string* text = find(attribute);
    if (!text) return;
    const auto number = to_number(*text);
    // The parsed number can exceed what a float holds, and converting such a value is undefined,
    // so the range is checked first.
    if (!number || *number > std::numeric_limits<float>::max() || *number < std::numeric_limits<float>::lowest())
        return log::warning("{} of {} is not a number", attribute, name_);
    value = static_cast<float>(*number);
}

void LevelRecord::read(const std::string& attribute, bool& value) const {
    // Starts from the current value so that a failed read keeps it; any number but 0 means true.
    int number = value;
    read(attribute, number);
    value = number != 0;
}

std::optional<LevelData> LevelData::parse(std::string_view text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Levels") return std::nullopt;

    LevelData data;
    for (const pugi::xml_node element : root.children()) {
        if (!names_a_level(element.name())) continue;
        // Elements with the same name share one record, and the later one's attributes win.
        LevelRecord& record = data.records_[element.name()];
        record.name_ = element.name();
        for (const pugi::xml_attribute attribute : element.attributes())
            record.attributes_[attribute.name()] = attribute.value();
    }
    if (data.records_.empty()) return std::nullopt;
    return data;
}

LevelData LevelData::built_in() {
    auto data = parse(assets::read("Levelsdata.xml"));
    if (!data) fault("assets/Levelsdata.xml is not level data");
    return std::move(*data);
}

const LevelRecord* LevelData::record(int level) const {
    const auto found = records_.find(std::string(kLevelPrefix) + std::to_string(level));
    return found == records_.end() ? nullptr : &found->second;
}

const LevelRecord* level_record(int level) {
    // The pointer returned leads into xmlDoc and is good only while that stays in place; it is
    // null for a level without a record.
    if (!LeveltargetState::xmlDoc) {
        LeveltargetState::xmlDoc = LevelData::built_in();
        log::info("Level data taken from the resources");
    }
    return LeveltargetState::xmlDoc->record(level);
}

}  // namespace holdover
