// Every test program's entry point. Run plainly, it runs its cases in one process (the
// whole run). With --cases_apart each case runs in a process of its own, forked from
// this one before any case has run: the program-load state of a fresh start, without
// paying a fresh start (loading, relocating, the sanitiser's set-up) and a ctest entry
// for each of some thousands of cases.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A case that has not ended after this long is stopped and fails (as ctest's limit did).
constexpr unsigned CASE_LIMIT_S = 900;

volatile sig_atomic_t case_pid = 0;

void on_alarm(int)
{
    if (case_pid > 0) kill(case_pid, SIGKILL);
}

// The full names of the cases the filter selects, as the framework lists them (in a
// child, so nothing of the listing's run stays in this process).
bool list_cases(std::vector<std::string>& names)
{
    int fd[2];
    if (pipe(fd) != 0) return false;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fd[0]);
        dup2(fd[1], STDOUT_FILENO);
        GTEST_FLAG_SET(list_tests, true);
        const int rc = RUN_ALL_TESTS();
        fflush(nullptr);
        _exit(rc);
    }
    close(fd[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buf, (size_t)n);
    }
    close(fd[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    // "Suite." lines, each followed by its "  Case" lines; "  # ..." notes follow either.
    std::string suite;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const bool indented = line.rfind("  ", 0) == 0;
        const size_t from = line.find_first_not_of(' ');
        if (from == std::string::npos) continue;
        const std::string word = line.substr(from, line.find(' ', from) - from);
        if (!indented) suite = word;
        else if (!suite.empty()) names.push_back(suite + word);
    }
    return true;
}

// One case in a child process: 0 when it passed (or skipped itself).
int run_apart(const std::string& name, std::string& why)
{
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        why = "could not be started";
        return 1;
    }
    if (pid == 0) {
        GTEST_FLAG_SET(filter, name);
        const int rc = RUN_ALL_TESTS();
        fflush(nullptr);
        exit(rc);   // as a process of its own ends: exit handlers remove the case's folders
    }
    case_pid = pid;
    alarm(CASE_LIMIT_S);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    const unsigned left = alarm(0);
    case_pid = 0;
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0) return 0;
        why = "failed";
        return 1;
    }
    why = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && left == 0
              ? "ran past " + std::to_string(CASE_LIMIT_S) + " s and was stopped"
              : "ended on signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return 1;
}

int run_all_apart()
{
    std::vector<std::string> names;
    if (!list_cases(names)) {
        fprintf(stderr, "The cases could not be listed.\n");
        return 1;
    }
    struct sigaction sa {};
    sa.sa_handler = on_alarm;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);   // no SA_RESTART: the wait returns to look
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        std::string why;
        if (run_apart(name, why) != 0) {
            printf("[  APART  ] %s %s\n", name.c_str(), why.c_str());
            failed.push_back(name + " (" + why + ")");
        }
    }
    printf("\n%zu cases, each in a process of its own: %zu passed, %zu did not.\n", names.size(),
           names.size() - failed.size(), failed.size());
    for (const std::string& f : failed) printf("  %s\n", f.c_str());
    fflush(nullptr);
    return failed.empty() ? 0 : 1;
}

// The X server ctest gave this program for its run (tools/test's resource "display", its
// id the display number): no other test's windows appear on it.
void take_given_display()
{
    const char* given = getenv("CTEST_RESOURCE_GROUP_0_DISPLAY");   // "id:<n>,slots:1"
    if (!given || strncmp(given, "id:", 3) != 0) return;
    const char* n = given + 3;
    const size_t len = strcspn(n, ",");
    if (len == 0 || len > 8 || strspn(n, "0123456789") != len) return;
    setenv("DISPLAY", (":" + std::string(n, len)).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    take_given_display();
    // Started by hand, a program runs as under ctest: a drawn case's alert would wait for
    // an answer for ever, and paced frames only slow it. Cases that need either unset it.
    setenv("AERODECK_AUTOANSWER", "1", 0);
    setenv("AERODECK_NO_PACING", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    bool apart = false;
    for (int i = 1; i < argc; i++) apart = apart || strcmp(argv[i], "--cases_apart") == 0;
    // A death test's child started again from the program ("threadsafe") runs its one
    // statement: run apart, it would end with the runner's code, not the statement's.
    apart = apart && GTEST_FLAG_GET(internal_run_death_test).empty();
    return apart ? run_all_apart() : RUN_ALL_TESTS();
}
