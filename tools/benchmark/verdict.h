#pragma once

namespace holdover {

// Marks each figure that misses its budget with '!', and counts it.
class Verdict {
public:
    int misses() const { return misses_; }

    char over(double figure, double budget) { return mark(figure > budget); }
    char under(double figure, double budget) { return mark(figure < budget); }

private:
    char mark(bool missed) {
        misses_ += missed;
        return missed ? '!' : ' ';
    }

    int misses_ = 0;
};

}  // namespace holdover
