/*
 * Turns a content file into a tree of plain nodes in two stages. SourceReader parses the XML into
 * nodes as written, which are shared as an asset; an Expander then walks them and builds a new
 * tree, substituting variables and carrying out control elements such as 'if', 'repeat' and
 * 'call'. An included file gets an Expander of its own, with its own variables and macros, while
 * an imported one is run by the importer, to which its declarations are added. Source trees are
 * only read, and macros are held as pointers into them.
 */
#include "engine/core/markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <utility>

#include "engine/core/asset.h"
#include "engine/core/expression.h"
#include "engine/core/fault.h"
#include "engine/core/text.h"

namespace holdover {
namespace {

// Deep enough for any real content; reached only by a macro or file that uses itself.
constexpr int kDeepestNesting = 40;
constexpr double kMostRepeats = 10000;

// An XML file as written.
struct SourceFile {
    Node root;

    static std::shared_ptr<SourceFile> load(std::string_view path);
};

class SourceReader {
public:
    explicit SourceReader(std::string_view path) : text_(assets::read(path)) {
        // Nodes keep a bare pointer to their file's name. Nothing is erased from this set and its
        // strings do not move when it grows, so the pointer outlives the reader, and a path read
        // twice is stored once.
        static std::set<std::string> names;
        file_ = names.insert("assets/" + std::string(path)).first->c_str();
    }

    Node read() {
        pugi::xml_document document;
        const auto result = document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        // This node exists only to give the parse error the same file and line prefix as other
        // faults.
        if (!result) Node{.file = file_, .line = line_at(result.offset)}.fail(result.description());
        return convert(document.document_element());
    }

private:
    // Offsets are asked for in rising order.
    int line_at(std::ptrdiff_t offset) {
        // Counting goes on from the last offset, so a whole file is scanned once. An offset behind
        // that point is raised to it and gives the last line again.
        offset = std::clamp<std::ptrdiff_t>(offset, counted_, std::ssize(text_));
        line_ += static_cast<int>(std::count(text_.begin() + counted_, text_.begin() + offset, '\n'));
        counted_ = offset;
        return line_;
    }

    Node convert(pugi::xml_node element) {
        // The line is asked for before the children are converted, which keeps the offsets rising.
        Node node{.tag = element.name(), .file = file_, .line = line_at(element.offset_debug())};
        for (const pugi::xml_attribute attribute : element.attributes()) {
            if (node.find(attribute.name())) node.fail(fmt::format("'{}' is given twice", attribute.name()));
            node.attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node child : element.children()) {
            // The parser's default options already drop comments and text that is only white
            // space, so what arrives here is real text.
            if (child.type() != pugi::node_element) node.fail(fmt::format("stray text '{}'", trim(child.value())));
            node.children.push_back(convert(child));
        }
        return node;
    }

    std::string text_;
    const char* file_ = "";
    std::ptrdiff_t counted_ = 0;
    int line_ = 1;
};

std::shared_ptr<SourceFile> SourceFile::load(std::string_view path) {
    return std::make_shared<SourceFile>(SourceFile{SourceReader(path).read()});
}

// The seed of a file's dice, or of the dice that a "seed" value sets: 64-bit FNV-1a, which unlike std::hash gives the
// same numbers with every standard library, so that content comes out alike wherever it is built.
std::uint64_t hash_of(std::string_view text) {
    constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
    constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash = kOffsetBasis;
    // Without the cast, a byte above 127 would be negative where char is signed, and the hash
    // would differ between platforms.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    return hash;
}

// Expands the macros of one file.
class Expander {
public:
    // `slot` is the content handed over by an including element, null for the outermost file.
    // `depth` goes on from the includer's count, so that files including each other in a circle
    // reach the limit.
    Expander(std::string_view path, std::vector<Attribute> arguments, const std::vector<Node>* slot, int depth)
        : source_(Asset<SourceFile>::named(path)), arguments_(std::move(arguments)), slot_(slot), depth_(depth) {
        variables_.dice = random::Stream(hash_of(path));
    }

    Node run() {
        const Node& source = source_->root;
        // Taken before anything is expanded, so that the first roll already uses it. It becomes a
        // variable too, by which declare() knows to leave it alone.
        if (const auto seed = take_argument("seed")) assign("seed", *seed);
        Node root{.tag = source.tag, .file = source.file, .line = source.line};
        // The root's own attributes may use its parameters, so those stay in scope.
        expand_each(source.children, root.children);
        // Only now have the file's parameters been declared. Arguments are claimed as each 'param'
        // is met, so what is left after this is unknown to the file.
        root.attributes = evaluate_all(source);
        if (!arguments_.empty()) fault(fmt::format("{} has no parameter '{}'", source.file, arguments_[0].name));
        return root;
    }

private:
    // Forgets the variables and macros declared during its life.
    class Scope {
    public:
        // Declarations are only ever appended, so cutting both lists back to their old lengths
        // removes just the newer ones, also when a fault leaves the block.
        explicit Scope(Expander& e) : expander_(e), values_(e.variables_.values.size()), macros_(e.macros_.size()) {}
        ~Scope() {
            expander_.variables_.values.resize(values_);
            expander_.macros_.resize(macros_);
        }

    private:
        Expander& expander_;
        std::size_t values_, macros_;
    };

    void expand_block(const Node& source, std::vector<Node>& out) {
        const Scope scope(*this);
        expand_each(source.children, out);
    }

    void expand_each(const std::vector<Node>& sources, std::vector<Node>& out) {
        std::optional<bool> last_test;
        for (const Node& source : sources) {
            // An 'else' sees only the test of the element directly before it. Clearing it at each
            // step makes if, let, else a fault, and a second 'else' as well.
            const std::optional<bool> previous_test = std::exchange(last_test, std::nullopt);
            if (source.tag == "if") {
                last_test = holds(source);
                if (*last_test) expand_block(source, out);
            } else if (source.tag == "else") {
                if (!previous_test) source.fail("<else> must follow an <if>");
                if (!*previous_test) expand_block(source, out);
            } else {
                expand(source, out);
            }
        }
    }

    void expand(const Node& source, std::vector<Node>& out) {
        if (source.tag == "param" || source.tag == "let") return declare(source);
        if (source.tag == "repeat") return repeat(source, out);
        if (source.tag == "each") return each(source, out);
        // Only the address is stored; the body is expanded anew at each call, with the variables
        // of that moment.
        if (source.tag == "define") return macros_.push_back(&source);
        if (source.tag == "call") return call(source, out);
        if (source.tag == "include") return include(source, out);
        if (source.tag == "import") return import(source);
        if (source.tag == "slot") {
            // Copied, not moved, since a body may hold several slots. The nodes were expanded
            // before they were handed over and go in as they are.
            if (slot_) out.insert(out.end(), slot_->begin(), slot_->end());
            return;
        }
        // An 'element' has a computed tag: with type="wall" and height="3" it becomes a wall whose
        // only attribute is height.
        const bool tag_is_given = source.tag == "element";
        Node node{tag_is_given ? attribute(source, "type") : source.tag,
                  evaluate_all(source, tag_is_given ? "type" : ""),
                  {},
                  source.file,
                  source.line};
        expand_block(source, node.children);
        out.push_back(std::move(node));
    }

    std::string evaluate(const Node& source, const std::string& text) {
        try {
            return substitute(text, variables_);
        } catch (const Fault& error) {
            // Adds the place and the full text to a fault that knows neither.
            source.fail(fmt::format("in \"{}\": {}", text, error.what()));
        }
    }

    std::vector<Attribute> evaluate_all(const Node& source, std::string_view except = {}) {
        std::vector<Attribute> result;
        result.reserve(source.attributes.size());
        for (const auto& [name, value] : source.attributes)
            if (name != except) result.push_back({name, evaluate(source, value)});
        return result;
    }

    std::string attribute(const Node& source, std::string_view name, const char* fallback = nullptr) {
        // A null `fallback` makes the attribute compulsory. A given one is returned as it stands,
        // without substitution.
        if (const std::string* text = source.find(name)) return evaluate(source, *text);
        if (!fallback) source.fail(fmt::format("<{}> needs '{}'", source.tag, name));
        return fallback;
    }

    double number(const Node& source, std::string_view name, const char* fallback = nullptr) {
        const auto value = to_number(attribute(source, name, fallback));
        if (!value) source.fail(fmt::format("'{}' must be a number", name));
        return *value;
    }

    void assign(std::string name, std::string value) {
        if (name == "seed") variables_.dice = random::Stream(hash_of(value));
        // Appends even if the name exists, because Scope relies on the list only growing;
        // overwriting would leak an inner value into the outer block.
        variables_.values.push_back({std::move(name), std::move(value)});
    }

    std::optional<std::string> take_argument(std::string_view name) {
        const auto found = std::ranges::find(arguments_, name, &Attribute::name);
        if (found == arguments_.end()) return std::nullopt;
        std::string value = std::move(found->value);
        // Removed once used, so that run() can report whatever remains.
        arguments_.erase(found);
        return value;
    }

    // Inside a macro, <param> gives a default to whatever the call left out.
    void declare(const Node& source) {
        const bool is_param = source.tag == "param";
        for (const auto& [name, text] : source.attributes) {
            // The call's values were assigned before the body began, so the default must not be
            // put on top of them.
            if (is_param && call_ && call_->find(name)) continue;
            // The includer's seed was taken in run(); assigning the file's default here would
            // restart the dice with it.
            if (is_param && !call_ && name == "seed" && variables_.find(name)) continue;
            const auto argument = is_param && !call_ ? take_argument(name) : std::nullopt;
            // An argument wins over the text in the file, which is then not evaluated at all, so
            // dice in it are not rolled.
            assign(name, argument ? *argument : evaluate(source, text));
        }
    }

    bool holds(const Node& source) {
        const std::string test = attribute(source, "test");
        // With 'is', the two are compared as text: "1" and "1.0" differ.
        return source.find("is") ? test == attribute(source, "is") : is_true(test);
    }

    void repeat(const Node& source, std::vector<Node>& out) {
        const double count = number(source, "count"), from = number(source, "from", "0");
        if (count > kMostRepeats) source.fail("too many repeats");
        const std::string counter = attribute(source, "as", "i");
        // A fractional count is rounded down: 2.5 gives turns 0 and 1. Zero or less gives none.
        // With from="5" and count="3" the counter reads 5, 6, 7.
        for (int i = 0; i + 1 <= count; ++i) {
            // A scope for each turn, so that what one turn declares is gone in the next.
            const Scope scope(*this);
            assign(counter, fmt::format("{}", from + i));
            expand_each(source.children, out);
        }
    }

    void each(const Node& source, std::vector<Node>& out) {
        // Every attribute but 'as' is a list, and all are walked in step: x="1;2" y="a;b" gives
        // two turns, the second with i=1, x=2 and y=b. The columns are views into these strings,
        // which must therefore stay unchanged until the loop ends.
        const std::vector<Attribute> lists = evaluate_all(source, "as");
        std::vector<std::vector<std::string_view>> columns;
        for (const Attribute& list : lists) {
            columns.push_back(split(list.value, ';'));
            if (columns.back().size() != columns[0].size()) source.fail("the lists differ in length");
        }
        const std::string counter = attribute(source, "as", "i");
        for (std::size_t row = 0; !columns.empty() && row < columns[0].size(); ++row) {
            const Scope scope(*this);
            assign(counter, std::to_string(row));
            for (std::size_t c = 0; c < lists.size(); ++c) assign(lists[c].name, std::string(columns[c][row]));
            expand_each(source.children, out);
        }
    }

    void call(const Node& source, std::vector<Node>& out) {
        const std::string name = attribute(source, "macro");
        // Searched from the newest, so a macro defined in an inner block hides an outer one of the
        // same name.
        const auto macro = std::find_if(macros_.rbegin(), macros_.rend(), [&](const Node* definition) {
            const std::string* defined = definition->find("name");
            return defined && *defined == name;
        });
        if (macro == macros_.rend()) source.fail(fmt::format("unknown macro '{}'", name));
        // Refers to the node in the source tree, not to the entry in macros_, whose storage may
        // move when the content below defines macros.
        const Node& definition = **macro;
        if (++depth_ > kDeepestNesting) source.fail("macros nest too deeply");

        std::vector<Node> content;
        // The content belongs to the caller: it is expanded before the arguments are assigned and
        // while slot_ is still the caller's, so it sees neither the macro's parameters nor its
        // slot.
        expand_block(source, content);
        const Scope scope(*this);
        // All arguments are evaluated before the first is assigned, so none can see another: with
        // a=1 outside, a="2" and b taken from a gives b=1.
        for (Attribute& argument : evaluate_all(source, "macro")) assign(argument.name, std::move(argument.value));
        // Held for the body only. A macro called from within another changes both and puts them
        // back, so the outer body goes on with its own.
        const auto* outer_slot = std::exchange(slot_, &content);
        const Node* outer_call = std::exchange(call_, &source);
        expand_each(definition.children, out);
        slot_ = outer_slot;
        call_ = outer_call;
        --depth_;
    }

    void include(const Node& source, std::vector<Node>& out) {
        // Tested with >= because the new Expander starts one deeper.
        if (depth_ >= kDeepestNesting) source.fail("files nest too deeply");
        std::vector<Node> content;
        expand_block(source, content);
        const std::string path = attribute(source, "file") + ".xml";
        std::vector<Attribute> arguments = evaluate_all(source, "file");
        try {
            Node root = Expander(path, std::move(arguments), &content, depth_ + 1).run();
            // Only the children are spliced in; the root element of the included file and its
            // attributes are dropped.
            std::ranges::move(root.children, std::back_inserter(out));
        } catch (const Fault& error) {
            // Each file on the way puts its own place in front, so the message reads like a trail:
            // "assets/a.xml:3: assets/b.xml:7: ...".
            source.fail(error.what());
        }
    }

    void import(const Node& source) {
        if (++depth_ > kDeepestNesting) source.fail("files nest too deeply");
        const std::string path = attribute(source, "file") + ".xml";
        if (!assets::exists(path)) source.fail("there is no asset " + path);
        // The handle is kept as long as this Expander, since macros_ will point into the library's
        // tree.
        const Node& library = imports_.emplace_back(Asset<SourceFile>::named(path))->root;
        std::vector<Node> ignored;
        // Run without a scope of its own, so that the library's macros and variables stay until
        // the importing block ends. Elements it produces are thrown away.
        expand_each(library.children, ignored);
        --depth_;
    }

    Asset<SourceFile> source_;
    std::vector<Asset<SourceFile>> imports_;
    // Those that no <param> has claimed yet.
    std::vector<Attribute> arguments_;
    Variables variables_;
    // Newest last. They point into the trees of source_ and imports_.
    std::vector<const Node*> macros_;
    // Points to a local of the call() or include() that is under way.
    const std::vector<Node>* slot_;
    // The 'call' whose body is being expanded; null at file level, where 'param' claims arguments
    // instead.
    const Node* call_ = nullptr;
    // Counts calls, includes and imports together.
    int depth_;
};

}  // namespace

const std::string* Node::find(std::string_view name) const {
    // The pointer returned leads into `attributes`, so adding an attribute can invalidate it.
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

void Node::set(std::string_view name, std::string value) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    if (found == attributes.end())
        attributes.push_back({std::string(name), std::move(value)});
    else
        found->value = std::move(value);
}

void Node::fail(const std::string& what) const {
    fault(fmt::format("{}:{}: {}", file, line, what));
}

Node read_markup(std::string_view relative_path, const std::vector<Attribute>& arguments) {
    return Expander(relative_path, arguments, nullptr, 0).run();
}

AssetName split_arguments(std::string_view text) {
    text = trim(text);
    const auto open = text.find('(');
    AssetName result{std::string(trim(text.substr(0, open))), {}};
    if (open == text.npos) return result;
    if (!text.ends_with(')')) fault(fmt::format("the arguments of '{}' are not closed", text));
    // The length leaves out both brackets: in "wall(length=8)", `open` is 4 and the size 14, so 8
    // characters from position 5 give "length=8".
    for (const std::string_view argument : split(text.substr(open + 1, text.size() - open - 2), ',')) {
        // The first equals sign divides, so a value may contain more of them.
        const auto equals = argument.find('=');
        if (equals == argument.npos) fault(fmt::format("the argument '{}' needs a value", argument));
        result.arguments.push_back(
            {std::string(trim(argument.substr(0, equals))), std::string(trim(argument.substr(equals + 1)))});
    }
    return result;
}

}  // namespace holdover
