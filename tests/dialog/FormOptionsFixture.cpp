/*
 * Collects the error report's messages in one list under a mutex, so that several threads may
 * report, until TakeReported empties it.
 */
#include "FormOptionsFixture.h"

namespace corvane {

namespace {

std::mutex ReportedMutex;
std::vector<std::string> Reported;

}  // namespace

std::vector<std::string> FormOptions::TakeReported() {
    std::lock_guard lock(ReportedMutex);
    return std::exchange(Reported, {});
}

void FormOptions::NoteReported(const std::string& message) {
    std::lock_guard lock(ReportedMutex);
    Reported.push_back(message);
}

}  // namespace corvane
