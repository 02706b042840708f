// The independent Python peer (net_peer.py) as a child process, one command line in,
// one answer line out; its first line names the port it listens on.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

class PyPeer {
    pid_t pid = -1;
    FILE* to = nullptr;
    FILE* from = nullptr;

public:
    int port = 0;
    PyPeer()
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) abort();
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            const std::string script = std::string(SV_SOURCE_DIR) + "/tests/io/net_peer.py";
            execlp("python3", "python3", script.c_str(), (char*)nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to = fdopen(in[1], "w");
        from = fdopen(out[0], "r");
        const std::string first = line();
        port = first.rfind("port ", 0) == 0 ? atoi(first.c_str() + 5) : 0;
    }
    ~PyPeer()
    {
        if (to) fclose(to);
        if (from) fclose(from);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string line()
    {
        char buf[8192];
        std::string s;
        while (fgets(buf, sizeof buf, from)) {   // a packet of 77 rows answers a long line
            s += buf;
            if (s.back() == '\n') break;
        }
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    std::string cmd(const std::string& c)
    {
        fprintf(to, "%s\n", c.c_str());
        fflush(to);
        return line();
    }
};

