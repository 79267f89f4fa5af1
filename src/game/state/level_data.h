#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace holdover {

// The attributes of one level's element.
class LevelRecord {
public:
    // Each leaves `value` as it is, and logs it, if the attribute is missing or not of that type.
    void read(const std::string& attribute, int& value) const;
    void read(const std::string& attribute, float& value) const;
    void read(const std::string& attribute, bool& value) const;
    void read(const std::string& attribute, std::string& value) const;

private:
    friend class LevelData;
    const std::string* find(const std::string& attribute) const;

    std::string name_;
    std::map<std::string, std::string> attributes_;
};

// The level-data document: a root <Levels> of <Level1>, <Level2>, ...
class LevelData {
public:
    // Nothing if the text is not level data.
    static std::optional<LevelData> parse(std::string_view text);
    static LevelData built_in();

    // Null if the level has none. Of two elements for one level, the later one's values stand.
    const LevelRecord* record(int level) const;

private:
    std::map<std::string, LevelRecord> records_;
};

struct LeveltargetState {
    static inline std::optional<LevelData> xmlDoc;
};

// The level's record in `xmlDoc`, which is filled from the built-in copy if the boot scene has not run.
const LevelRecord* level_record(int level);

}  // namespace holdover
