/*
 * Replaces each braced calculation in a text with its result. Calculator parses and evaluates in a
 * single pass: every method takes its part off the front of the unread text and returns a Value,
 * calling the next tighter level for its operands. Nothing is skipped, so operands that do not
 * affect the result are still evaluated, can still fault and still draw from the dice. Variables
 * arrive as text and become numbers only where an operator or function needs them.
 */
#include "engine/core/expression.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/fault.h"
#include "engine/core/text.h"

namespace holdover {
namespace {

// A number, or a text that may turn out to be one.
struct Value {
    double number = 0;
    std::optional<std::string> text;

    // Comparisons and logical operators return bool, which converts to a number here, so they
    // yield 1 or 0.
    Value(double n) : number(n) {}
    Value(std::string t) : text(std::move(t)) {}

    std::optional<double> try_number() const { return text ? to_number(*text) : number; }
    double as_number() const {
        const auto value = try_number();
        if (!value) fault(fmt::format("'{}' is not a number", *text));
        return *value;
    }
    std::string as_text() const {
        if (text) return *text;
        // Catches what arithmetic let through, such as a division by zero or the root of a
        // negative number.
        if (!std::isfinite(number)) fault("the result is not a number");
        // Rounded, so that sin(180) is 0 and 0.1 * 30 is a whole number.
        return fmt::format("{}", std::round(number * 1e6) / 1e6 + 0.0);
    }
    // Text and number differ here: the number 0.0 is false, but the text '0.0' is true, because
    // is_true compares characters.
    bool as_bool() const { return text ? is_true(*text) : number != 0; }
};

constexpr double kDegree = std::numbers::pi / 180;

struct Function {
    std::string_view name;
    std::size_t arguments;
    double (*apply)(const double*);
};

// Looked up by name and argument count together. Angles go in and come out in degrees.
constexpr Function kFunctions[] = {
    {"sin", 1, [](const double* a) { return std::sin(a[0] * kDegree); }},
    {"cos", 1, [](const double* a) { return std::cos(a[0] * kDegree); }},
    {"tan", 1, [](const double* a) { return std::tan(a[0] * kDegree); }},
    {"atan2", 2, [](const double* a) { return std::atan2(a[0], a[1]) / kDegree; }},
    {"sqrt", 1, [](const double* a) { return std::sqrt(a[0]); }},
    {"pow", 2, [](const double* a) { return std::pow(a[0], a[1]); }},
    {"abs", 1, [](const double* a) { return std::abs(a[0]); }},
    {"floor", 1, [](const double* a) { return std::floor(a[0]); }},
    {"round", 1, [](const double* a) { return std::round(a[0]); }},
    {"min", 2, [](const double* a) { return std::min(a[0], a[1]); }},
    {"max", 2, [](const double* a) { return std::max(a[0], a[1]); }},
    {"mix", 3, [](const double* a) { return a[0] + (a[1] - a[0]) * a[2]; }},
};

bool is_name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Recursive descent, one method for each level of precedence.
class Calculator {
public:
    Calculator(std::string_view source, Variables& variables) : rest_(source), variables_(variables) {}

    std::string result() {
        const Value value = conditional();
        if (!trim(rest_).empty()) fault(fmt::format("cannot read '{}'", rest_));
        return value.as_text();
    }

private:
    bool accept(std::string_view token) {
        // The trimming stays even when the token does not match; unary() relies on that to look at
        // the first character.
        rest_ = trim(rest_);
        if (!rest_.starts_with(token)) return false;
        // Keeps a word operator from biting into a longer name: "or" is not taken from "order".
        const bool inside_name =
            is_name_character(token.back()) && rest_.size() > token.size() && is_name_character(rest_[token.size()]);
        if (!inside_name) rest_.remove_prefix(token.size());
        return !inside_name;
    }

    void expect(std::string_view token) {
        if (!accept(token)) fault(fmt::format("expected '{}'", token));
    }

    Value conditional() {
        const Value test = either();
        if (!accept("?")) return test;
        // Both branches must be read to get past them, so an unknown variable in the branch not
        // chosen is a fault too.
        const Value yes = conditional();
        expect(":");
        const Value no = conditional();
        return test.as_bool() ? yes : no;
    }

    // The new operand stands first in the loop because C++ skips the right side of || once the
    // left is true, which would leave that operand unread. An operand with no operator after it
    // passes through unchanged, so text stays text.
    Value either() {
        Value left = both();
        while (accept("||") || accept("or")) left = both().as_bool() || left.as_bool();
        return left;
    }

    // As in either(), the new operand comes first so that a false left side cannot leave it
    // unread.
    Value both() {
        Value left = comparison();
        while (accept("&&") || accept("and")) left = comparison().as_bool() && left.as_bool();
        return left;
    }

    // Numeric if both sides can be read as numbers, otherwise by text. In the second case a number
    // is rounded as for output before it is compared.
    static bool equal(const Value& a, const Value& b) {
        const auto x = a.try_number(), y = b.try_number();
        return x && y ? *x == *y : a.as_text() == b.as_text();
    }

    // The two-character operators are tried before "<" and ">", which would otherwise match and
    // leave the "=" behind. Comparisons do not chain: in "1 < 2 < 3" the second "<" stays unread
    // and becomes a fault.
    Value comparison() {
        const Value left = sum();
        if (accept("==")) return equal(left, sum());
        if (accept("!=")) return !equal(left, sum());
        if (accept("<=")) return left.as_number() <= sum().as_number();
        if (accept(">=")) return left.as_number() >= sum().as_number();
        if (accept("<")) return left.as_number() < sum().as_number();
        if (accept(">")) return left.as_number() > sum().as_number();
        return left;
    }

    // Groups from the left: 10 - 4 - 3 is 6 - 3 = 3. Plus only adds; text that is not a number is
    // a fault, not joined.
    Value sum() {
        for (Value left = product();;) {
            if (accept("+"))
                left = left.as_number() + product().as_number();
            else if (accept("-"))
                left = left.as_number() - product().as_number();
            else
                return left;
        }
    }

    // The remainder takes the sign of the left side: -7 % 3 is -1.
    Value product() {
        for (Value left = unary();;) {
            if (accept("*"))
                left = left.as_number() * unary().as_number();
            else if (accept("/"))
                left = left.as_number() / unary().as_number();
            else if (accept("%"))
                left = std::fmod(left.as_number(), unary().as_number());
            else
                return left;
        }
    }

    // A sign or "!" applies to the next operand alone, before any multiplication.
    Value unary() {
        if (accept("-")) return -unary().as_number();
        if (accept("!")) return !unary().as_bool();
        if (accept("'")) return quoted();
        if (accept("(")) {
            const Value inner = conditional();
            expect(")");
            return inner;
        }
        if (rest_.empty()) fault("a value is missing");
        return std::isalpha(static_cast<unsigned char>(rest_[0])) || rest_[0] == '_' ? named() : literal();
    }

    // The opening quote is already taken. Spaces inside are kept, and there is no escape, so the
    // text cannot contain a quote.
    Value quoted() {
        const auto end = rest_.find('\'');
        if (end == rest_.npos) fault("a quote is not closed");
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end + 1);
        return text;
    }

    Value literal() {
        double number = 0;
        const auto [stop, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        if (error != std::errc()) fault(fmt::format("cannot read '{}'", rest_));
        // Reading stops at the first character that cannot belong to the number. In "2x" the x is
        // left over, and the caller faults on it.
        rest_.remove_prefix(stop - rest_.data());
        return number;
    }

    Value named() {
        std::size_t length = 0;
        while (length < rest_.size() && is_name_character(rest_[length])) ++length;
        const std::string_view name = rest_.substr(0, length);
        rest_.remove_prefix(length);
        if (accept("(")) return call(name);
        // Variables are tried before true and false, so a variable with either name hides the
        // word.
        if (const std::string* value = variables_.find(name)) return *value;
        if (name == "true" || name == "false") return std::string(name);
        fault(fmt::format("unknown variable '{}'", name));
    }

    Value call(std::string_view name) {
        std::vector<Value> arguments;
        // At least one argument is required, so pick never divides by zero.
        do arguments.push_back(conditional());
        while (accept(","));
        expect(")");

        // Handled before the conversion to numbers below, because pick and item also take text.
        if (name == "pick") return arguments[variables_.dice.next() % arguments.size()];
        if (name == "item" && arguments.size() == 2) return item(arguments[0].as_text(), arguments[1].as_number());
        std::vector<double> numbers;
        for (const Value& argument : arguments) numbers.push_back(argument.as_number());
        // Scales the draw to the range: for rand(2, 6) a draw of 0.25 gives 2 + 4 * 0.25 = 3.
        if (name == "rand" && numbers.size() == 2)
            return numbers[0] + (numbers[1] - numbers[0]) * variables_.dice.real();
        for (const Function& function : kFunctions)
            if (function.name == name && function.arguments == numbers.size()) return function.apply(numbers.data());
        fault(fmt::format("there is no function {} of {} arguments", name, numbers.size()));
    }

    static Value item(const std::string& list, double index) {
        const auto entries = split(list, ';');
        // Written as a negation so that an index that is not a number fails too. Fractions are cut
        // off: 1.7 picks entry 1, the second.
        if (!(index >= 0 && index < entries.size())) fault(fmt::format("'{}' has no item {}", list, index));
        return std::string(entries[static_cast<std::size_t>(index)]);
    }

    // What is still unread. It views the caller's text, which must outlive the calculator.
    std::string_view rest_;
    Variables& variables_;
};

}  // namespace

const std::string* Variables::find(std::string_view name) const {
    for (auto entry = values.rbegin(); entry != values.rend(); ++entry)
        if (entry->name == name) return &entry->value;
    return nullptr;
}

// "a{1 + 2}b" becomes "a3b". Results are not scanned again, so braces inside a variable's value
// stay as they are.
std::string substitute(std::string_view text, Variables& variables) {
    std::string result;
    for (auto open = text.find('{'); open != text.npos; open = text.find('{')) {
        // The first closing brace ends the calculation, even inside quotes.
        const auto close = text.find('}', open);
        if (close == text.npos) fault("a brace is not closed");
        result += text.substr(0, open);
        result += Calculator(text.substr(open + 1, close - open - 1), variables).result();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

bool is_true(std::string_view value) {
    return !value.empty() && value != "0" && value != "false";
}

}  // namespace holdover
