#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace holdover {

struct Attribute {
    std::string name;
    std::string value;
};

// An element of a content file, after its macros (docs/scene-format.md) have been expanded.
struct Node {
    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<Node> children;
    const char* file = "";
    int line = 0;

    // Null if the attribute is absent.
    const std::string* find(std::string_view name) const;
    void set(std::string_view name, std::string value);
    // Raises a fault that names this element's file and line.
    [[noreturn]] void fail(const std::string& what) const;
};

// Reads and expands an XML file below the asset folder. Each argument must match a <param> of the file.
Node read_markup(std::string_view relative_path, const std::vector<Attribute>& arguments = {});

// An asset name that may carry arguments: "wall(length=8, height=3)".
struct AssetName {
    std::string name;
    std::vector<Attribute> arguments;
};
AssetName split_arguments(std::string_view text);

}  // namespace holdover
