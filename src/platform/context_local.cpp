#include "platform/context_local.h"

namespace holdover {
namespace {

// Plain, so that it is there for holders made and destroyed before or after every other static.
constinit ContextHolder* newest = nullptr;

}  // namespace

void ContextHolder::empty_all() {
    // Emptying one may destroy others, which leave the list themselves.
    while (ContextHolder* holder = newest) {
        holder->leave();
        holder->empty();
    }
}

void ContextHolder::join() {
    if (joined_) return;
    older_ = newest;
    if (newest) newest->newer_ = this;
    newest = this;
    joined_ = true;
}

void ContextHolder::leave() {
    if (!joined_) return;
    if (older_) older_->newer_ = newer_;
    if (newer_)
        newer_->older_ = older_;
    else
        newest = older_;
    older_ = newer_ = nullptr;
    joined_ = false;
}

}  // namespace holdover
