#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace holdover {

// An object's tag. Game code changes tags while it plays, and every change is counted: whatever is worked out from
// tags alone holds for as long as the count stays the same.
class Tag {
public:
    Tag() = default;
    Tag(const Tag& other) : text_(other.text_) { ++changes_; }

    Tag& operator=(std::string_view text) {
        if (text != text_) {
            text_ = text;
            ++changes_;
        }
        return *this;
    }
    Tag& operator=(const char* text) { return *this = std::string_view(text); }
    Tag& operator=(const std::string& text) { return *this = std::string_view(text); }
    Tag& operator=(const Tag& other) { return *this = other.view(); }

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    operator const std::string&() const { return text_; }

    friend bool operator==(const Tag& tag, std::string_view text) { return tag.text_ == text; }

    // Rises with every tag given or changed.
    static std::uint64_t changes() { return changes_; }

private:
    std::string text_ = "Untagged";
    inline static std::uint64_t changes_ = 0;
};

}  // namespace holdover
