#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/fault.h"
#include "engine/core/text.h"
#include "fuzz/coverage.h"
#include "fuzz/mutator.h"
#include "fuzz/targets.h"
#include "support/temp_folder.h"

namespace holdover::fuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage = R"(usage: fuzz TARGET SECONDS [SEED]   searches; what it finds is left in ./findings/
       fuzz TARGET FILE             plays the game on that input
TARGET is levels, ad_config, promotion, flags or save.
)";

// Beyond these, in seconds, it is a hang, and the alarm ends the process.
constexpr unsigned kReadLimit = 20, kPlayLimit = 300;
// The rest of the time goes into playing.
constexpr int kReadsBetweenPlays = 4000;
// One play in so many poisons an input that the reader took; the others poison a sample.
constexpr std::size_t kAcceptedOneIn = 4;

// Reads mangled inputs by the thousand in this process, keeping those that reach new code as stock for more, and in
// between has another process play the whole game on a poisoned one.
class Search {
public:
    Search(const Target& target, int seed) : target_(target), mutator_(seed), game_(driver_options(folder_.path())) {
        game_.until("Menu", 30);
        fs::create_directories("findings");
        file_.open(suspect_, std::ios::binary);
    }

    bool run(std::chrono::seconds length) {
        for (const auto end = Clock::now() + length; Clock::now() < end;) {
            for (int i = 0; i < kReadsBetweenPlays; ++i) read(mutator_.mangle(any_input(), any_input()));
            play(mutator_.poison(mutator_.below(kAcceptedOneIn) == 0 ? mutator_.pick(accepted_)
                                                                     : mutator_.pick(samples_)));
        }
        fs::remove(suspect_);
        fmt::print("{}: {} inputs read, {} branches seen, {} inputs played, {} findings\n", target_.name, reads_,
                   coverage::branches_seen(), plays_, findings_);
        return findings_ == 0;
    }

private:
    const std::string& any_input() { return mutator_.pick(stock_); }

    // An input that ends this process is left behind in the file.
    void note(const std::string& input) {
        file_.seekp(0).write(input.data(), std::ssize(input)).flush();
        fs::resize_file(suspect_, input.size());
    }

    void read(const std::string& input) {
        ++reads_;
        note(input);
        coverage::begin();
        alarm(kReadLimit);
        const bool accepted = target_.read(input);
        alarm(0);
        if (!coverage::found_news()) return;
        stock_.push_back(input);
        if (accepted) accepted_.push_back(input);
    }

    void play(const std::string& input) {
        ++plays_;
        note(input);
        std::string program = "/proc/self/exe", name(target_.name), file = suspect_;
        char* const arguments[] = {program.data(), name.data(), file.data(), nullptr};
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0) waitpid(child, &status, 0);
        if (status == 0) return;
        const std::string kept = fmt::format("{}-{}", suspect_, ++findings_);
        fs::copy_file(suspect_, kept, fs::copy_options::overwrite_existing);
        fmt::print(stderr, "found {}\n", kept);
    }

    const Target& target_;
    Mutator mutator_;
    TempFolder folder_;
    Driver game_;
    const std::vector<std::string> samples_ = target_.samples();
    std::vector<std::string> stock_ = samples_, accepted_ = samples_;
    const std::string suspect_ = fmt::format("findings/{}-{}", target_.name, getpid());
    std::ofstream file_;
    int reads_ = 0, plays_ = 0, findings_ = 0;
};

int run(const std::vector<std::string>& arguments) {
    const auto target = std::ranges::find(targets(), arguments.empty() ? "" : arguments[0], &Target::name);
    const auto seconds = arguments.size() > 1 ? to_int(arguments[1]) : std::nullopt;
    const auto seed = arguments.size() > 2 ? to_int(arguments[2]) : 1;
    if (target == targets().end() || arguments.size() < 2 || !seed || !(seconds || fs::exists(arguments[1]))) {
        fmt::print(stderr, kUsage);
        return 2;
    }

    if (seconds) {
        if (!Search(*target, *seed).run(std::chrono::seconds(*seconds))) return EXIT_FAILURE;
    } else {
        alarm(kPlayLimit);
        target->play(*target, read_file(arguments[1]));
    }
    return fault_count() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace holdover::fuzz

int main(int argc, char** argv) {
    return holdover::fuzz::run({argv + 1, argv + argc});
}
