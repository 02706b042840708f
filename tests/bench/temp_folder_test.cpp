#include "bench/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// A benchmark process that made two folders (a second set-up in the same run) and wrote
// its logs into them leaves neither behind when it ends.
TEST(BenchTempFolder, EveryFolderARunMadeIsGoneWhenItEnds)
{
    int pipe_fd[2];
    ASSERT_EQ(pipe(pipe_fd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipe_fd[0]);
        std::string both;
        for (int i = 0; i < 2; i++) {
            const std::string dir = BENCH_temp_folder("temp-folder-test");
            std::ofstream("Skyvale.out") << "log";
            if (fs::current_path() != dir || !fs::exists(dir + "/Skyvale.out")) _exit(2);
            both += dir + "\n";
        }
        if (write(pipe_fd[1], both.data(), both.size()) != (ssize_t)both.size()) _exit(3);
        close(pipe_fd[1]);
        exit(0);
    }
    close(pipe_fd[1]);
    std::string made;
    char buf[512];
    for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) > 0;) made.append(buf, n);
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const size_t cut = made.find('\n');
    ASSERT_NE(cut, std::string::npos);
    const std::string first = made.substr(0, cut), second = made.substr(cut + 1, made.size() - cut - 2);
    EXPECT_NE(first, second);
    EXPECT_FALSE(fs::exists(first)) << first;
    EXPECT_FALSE(fs::exists(second)) << second;
}
