#pragma once

// Tells which inputs take the readers somewhere new. cmake/sanitizers.cmake lists the files that report to it; in a
// plain build none does, and the fuzzer mutates blindly.
namespace holdover::fuzz::coverage {

void begin();
// Whether, since `begin`, a branch was taken for the first time or markedly more often than ever.
bool found_news();
int branches_seen();

}  // namespace holdover::fuzz::coverage
