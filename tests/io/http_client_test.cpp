// The HTTP client against a local server on the loopback: the reply's status line,
// header fields and body, interim replies, chunked and truncated bodies, unknown hosts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "io/http_client.h"
#include "tests/io/local_server.h"
#include "tests/io/slow_resolver.h"

namespace {

// mkstemp creates the file, empty, as well as choosing its name. The descriptor is closed at once
// because the client under test opens the path itself, and the caller removes the file when
// finished.
std::string temp_file()
{
    // A writable array rather than a pointer to a literal, since mkstemp overwrites the six X
    // characters in place.
    char name[] = "/tmp/http_client_testXXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    return name;
}

// Binary mode keeps the bytes exactly as the client wrote them. A file that cannot be opened gives
// an empty string, so a missing body shows up as a failed comparison in the caller.
std::string slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// pumps until done, 5 s at most
void pump(HTTPClient& c)
{
    // Running out of turns is not reported, so each caller checks IsDone or the status itself.
    for (int i = 0; i < 5000 && !c.IsDone(); i++) {
        c.DoProcessing();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    c.DoProcessing();   // closes the file once the socket has ended
}

const std::map<std::string, std::string> kHost = {{"Host", "127.0.0.1"}};

}  // namespace

TEST(HttpClient, SendsTheRequestAndWritesAFiveByteBodyFromOneRead)
{
    // With true the server keeps the connection open after its reply, so only Content-Length can
    // tell the client that the body has ended.
    LocalServer s({"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"}, true);
    const std::string out = temp_file();
    HTTPClient c("127.0.0.1", s.port, "/~wx/METAR.rwx", false, kHost, nullptr, 0, out.c_str());
    pump(c);
    // done although the server still holds the connection: this side closed it
    ASSERT_TRUE(c.IsDone());
    EXPECT_EQ(c.GetStatus(), httpstatus_Done);
    EXPECT_EQ(c.GetResponseNum(), 200);
    EXPECT_EQ(c.GetResponseName(), "OK");
    EXPECT_TRUE(c.IsComplete());
    EXPECT_FLOAT_EQ(c.GetPercentDone(), 100.0f);
    EXPECT_EQ(slurp(out), "hello");
    // The whole request is compared: a GET without payload carries the caller's fields and the
    // blank line, with no Content-Length added.
    EXPECT_EQ(s.finish(), "GET /~wx/METAR.rwx HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    remove(out.c_str());
}

TEST(HttpClient, PostCarriesItsPayloadAndLength)
{
    LocalServer s({"HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n"});
    HTTPClient c("127.0.0.1", s.port, "/p", true, {{"A", "1"}, {"B", "2"}}, "xyz", 3, nullptr);
    pump(c);
    EXPECT_EQ(c.GetResponseNum(), 204);
    const std::string req = s.finish();
    // Adding 4 takes in the blank line and leaves the payload out of the comparison. If no blank
    // line came, npos + 4 wraps to 3, and the three characters left fail the comparison.
    EXPECT_EQ(req.substr(0, req.find("\r\n\r\n") + 4),
              "POST /p HTTP/1.1\r\nA: 1\r\nB: 2\r\nContent-Length: 3\r\n\r\n");
}

// Replies as the server sends them, in parts, with what the client must make of them.
struct ReplyCase {
    const char* what;
    std::vector<std::string> parts;
    int num;
    const char* body;
    bool complete;
    // Share of the announced length received, so 3 bytes of 10 give 30. It is -1 where the client
    // has no length to measure against, as with chunked replies.
    float percent;
};

TEST(HttpClient, ReadsEveryShapeOfReply)
{
    // Chunks are joined whatever the split: size 4 takes KSB from one part and D from the next,
    // then size 6 takes " 1/4SM" with its leading blank, and the text after the semicolon is
    // ignored. A close ends a body that has no length and leaves it complete, but it leaves a body
    // short of its length, or lacking the zero chunk, incomplete. The lone status digit 3 is read
    // as 300.
    const ReplyCase cases[] = {
        {"interim 100 before the real status",
         {"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"}, 200, "abc", true, 100},
        {"a lower-case content-length is not the length: the body ends at the close",
         {"HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nabcdef"}, 200, "abcdef", true, -1},
        {"a duplicate Content-Length keeps its first value",
         {"HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 9\r\n\r\nabcd"}, 200, "abcd", true, 100},
        {"a chunked body is decoded across reads",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nKSB", "D\r\n", "6;x=1\r\n 1/4SM\r\n0\r\n\r\n"},
         200, "KSBD 1/4SM", true, -1},
        {"a body cut short of its length is not complete",
         {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"}, 200, "abc", false, 30},
        {"a chunked body without its last chunk is not complete",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n"}, 200, "abc", false, -1},
        {"a chunk size that is no number spoils the body",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n"}, 200, "", false, -1},
        {"a 404 is read like any reply", {"HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno"}, 404, "no", true, 100},
        {"a status line cut short", {"HTTP/1.1 3\r\n\r\n"}, 300, "", true, -1},
    };
    for (const ReplyCase& k : cases) {
        SCOPED_TRACE(k.what);
        LocalServer s(k.parts);
        // A null path means no output file, so the body is checked through GetBody instead.
        HTTPClient c("127.0.0.1", s.port, "/", false, kHost, nullptr, 0, nullptr);
        pump(c);
        EXPECT_TRUE(c.IsDone());
        EXPECT_EQ(c.GetResponseNum(), k.num);
        EXPECT_EQ(std::string(c.GetBody().begin(), c.GetBody().end()), k.body);
        EXPECT_EQ(c.IsComplete(), k.complete);
        EXPECT_FLOAT_EQ(c.GetPercentDone(), k.percent);
    }
}

TEST(HttpClient, KeepsTheFirstOfDuplicateFieldsAndDropsLinesWithoutSeparator)
{
    // The client is never pumped here. ParseBytes is fed directly, so parsing is tested without a
    // server.
    HTTPClient c("name.invalid", 80, "/", false, {}, nullptr, 0, nullptr);
    const std::string r = "HTTP/1.1 200 OK\r\nX-A: one\r\nX-A: two\r\nnocolon\r\ncontent-length: 3\r\n\r\n";
    c.ParseBytes(r.data(), (long)r.size());
    EXPECT_EQ(c.GetFields().at("X-A"), "one");
    EXPECT_EQ(c.GetFields().count("nocolon"), 0u);
    EXPECT_EQ(c.GetFields().at("content-length"), "3");
    // The lower-case field is stored under its own spelling but not taken as the length, hence no
    // percentage.
    EXPECT_FLOAT_EQ(c.GetPercentDone(), -1.0f);
}

// A chunked reply fed one byte at a time decodes the same as in one piece.
TEST(HttpClient, DecodesChunksSplitAtEveryByte)
{
    HTTPClient c("name.invalid", 80, "/", false, {}, nullptr, 0, nullptr);
    const std::string r = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "a\r\n0123456789\r\n1\r\nX\r\n0\r\n\r\n";
    // Single bytes split every size line, every CR LF pair and every boundary between size and
    // data, so the parser must carry its state between calls. Size a is hexadecimal for 10, and
    // one more byte from the second chunk makes 11.
    for (char ch : r) c.ParseBytes(&ch, 1);
    EXPECT_EQ(std::string(c.GetBody().begin(), c.GetBody().end()), "0123456789X");
    EXPECT_TRUE(c.IsComplete());
}

TEST(HttpClient, AnUnknownHostFailsOnceItsLookUpEnds)
{
    HTTPClient c("no-such-host.invalid", 80, "/", false, {}, nullptr, 0, nullptr);
    pump(c);
    EXPECT_EQ(c.GetStatus(), httpstatus_Error);
    EXPECT_TRUE(c.IsDone());
    // No status line was ever read, so the number is still 0.
    EXPECT_EQ(c.GetResponseNum(), 0);
    EXPECT_FALSE(c.IsComplete());
    HTTPClient none("", 80, "/", false, {}, nullptr, 0, nullptr);   // no name: nothing to look up
    // The constructor has already set the error: this client is never pumped.
    EXPECT_EQ(none.GetStatus(), httpstatus_Error);
    EXPECT_TRUE(none.IsDone());
}

// A reply whose framing cannot be told, or that breaks a limit, is a failed download:
// never complete, and no body is kept past the fault.
TEST(HttpClient, MalformedRepliesFail)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    std::string many_lines = ok;
    // The lines run from 7 to 11 bytes and add up to 208,890, so it is their total that breaks the
    // limit, not the length of one of them.
    for (int i = 0; i < 20000; i++) many_lines += "X" + std::to_string(i) + ": y\r\n";   // 200 KB of short lines
    struct C { const char* what; std::string reply; bool complete; };
    // The 2^63 size is one more than a signed 64-bit integer can hold. The last two rows must
    // succeed: blanks around a value, the case of the coding's name and an extension after the
    // chunk size are all accepted.
    const C cases[] = {
        {"a coding run into other text",
         ok + "Transfer-Encoding: chunkedtransfer-gn\r\nContent-Length: *3\r\n\r\n3\r\nabc\r\n0\r\n\r\n", false},
        {"a length that is no number", ok + "Content-Length: *3\r\n\r\nabc", false},
        {"a length with text after it", ok + "Content-Length: 3 x\r\n\r\nabc", false},
        {"a coding other than chunked", ok + "Transfer-Encoding: gzip\r\n\r\nabc", false},
        {"a chunk size with text after it", ok + "Transfer-Encoding: chunked\r\n\r\n3zz\r\nabc\r\n0\r\n\r\n", false},
        {"a chunk size of 2^63", ok + "Transfer-Encoding: chunked\r\n\r\n8000000000000000\r\nabc\r\n0\r\n\r\n", false},
        {"many short header lines", many_lines + "Content-Length: 3\r\n\r\nabc", false},
        {"16 MB of one header line", ok + "X: " + std::string(16 << 20, 'a') + "\r\n\r\nabc", false},
        {"a coding in other case, between blanks", ok + "Transfer-Encoding:  Chunked \r\n\r\n3 ;x\r\nabc\r\n0\r\n\r\n", true},
        {"a length between blanks", ok + "Content-Length:  3 \r\n\r\nabc", true},
    };
    for (const C& k : cases) {
        SCOPED_TRACE(k.what);
        // The empty name puts the client in its error state at once, without a look-up, yet
        // ParseBytes still works on it and can reach a complete reply.
        HTTPClient c("", 80, "/", false, {}, nullptr, 0, nullptr);
        // Pieces of 1024 bytes imitate socket reads, and the last piece is whatever remains.
        for (size_t at = 0; at < k.reply.size(); at += 1024)
            c.ParseBytes(k.reply.data() + at, (long)std::min<size_t>(1024, k.reply.size() - at));
        EXPECT_EQ(c.IsComplete(), k.complete);
        EXPECT_EQ(std::string(c.GetBody().begin(), c.GetBody().end()), k.complete ? "abc" : "");
        EXPECT_LE(c.GetFields().size(), (size_t)HTTPClient::kHeaderCap / 5);   // "X: \r\n" is the shortest line kept
    }
}

// The weather server's name looked up by a resolver that does not answer: the client
// is made and pumped on this thread while the look-up waits, then connects once it
// answers, to a server that says nothing.
TEST(HttpClient, ALookUpThatDoesNotAnswerHoldsUpNothing)
{
    LocalServer s({}, true);
    // Must come before the client is made, because the constructor itself starts the look-up.
    SLOW_hold();
    double slowest_ms = 0;
    // Keeps the longest time over all steps, construction and destruction included.
    const auto timed = [&slowest_ms](auto&& step) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        slowest_ms = std::max(slowest_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    std::unique_ptr<HTTPClient> c;
    timed([&] { c = std::make_unique<HTTPClient>("slow.test", s.port, "/", false, kHost, nullptr, 0, nullptr); });
    // The look-up runs on another thread, so its start is polled for, up to about one second.
    for (int i = 0; i < 200 && !SLOW_waiting(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Stops the test here, since the steps below prove nothing unless a look-up is really pending.
    ASSERT_TRUE(SLOW_waiting()) << "the look-up never began";
    for (int i = 0; i < 20; i++) {
        timed([&] { c->DoProcessing(); });
        EXPECT_EQ(c->GetStatus(), httpstatus_Connecting);
        EXPECT_FALSE(c->IsDone());
    }
    EXPECT_TRUE(SLOW_waiting()) << "every step came back while the look-up still waited";
    SLOW_let_go();
    // ReceivingHeaders is reached once the request has gone out, and with a silent server the
    // client stays there.
    for (int i = 0; i < 2000 && c->GetStatus() != httpstatus_ReceivingHeaders; i++) {
        timed([&] { c->DoProcessing(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(c->GetStatus(), httpstatus_ReceivingHeaders);
    EXPECT_NE(s.finish().find("GET / HTTP/1.1\r\n"), std::string::npos);
    // The time is only recorded and printed. No limit is asserted on it, so a slow machine cannot
    // fail the test here.
    RecordProperty("slowest_step_ms", std::to_string(slowest_ms));
    printf("slowest step of the client while the look-up waited and the server said nothing: %.3f ms\n", slowest_ms);
    // dropped while a look-up still runs: nothing waits for it
    SLOW_hold();
    // The new client is built before the assignment destroys the old one, so this step times both.
    timed([&] { c = std::make_unique<HTTPClient>("slow.test", s.port, "/", false, kHost, nullptr, 0, nullptr); });
    timed([&] { c.reset(); });
    SLOW_let_go();
}

TEST(HttpClient, ARefusedConnectionEndsTheTransfer)
{
    // a port just freed: nothing listens there
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves the port at 0, which makes bind pick a free one. getsockname then
    // reads back which port it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, (sockaddr*)&a, sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, (sockaddr*)&a, &len);
    close(s);
    // sin_port is in network byte order, while the client takes a host-order number.
    HTTPClient c("127.0.0.1", ntohs(a.sin_port), "/", false, {}, nullptr, 0, nullptr);
    pump(c);
    EXPECT_TRUE(c.IsDone());
    EXPECT_FALSE(c.IsComplete());
}

// A server that never answers leaves every pump step immediate.
TEST(HttpClient, AStallingServerNeverHoldsUpThePump)
{
    LocalServer s({}, true);
    HTTPClient c("127.0.0.1", s.port, "/", false, kHost, nullptr, 0, nullptr);
    for (int i = 0; i < 50; i++) {
        const auto t0 = std::chrono::steady_clock::now();
        c.DoProcessing();
        // The sleep lies outside the measured span, so the 100 ms bound applies to DoProcessing
        // alone.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Silence is not an error within these 50 steps: the request is sent and the client goes on
    // waiting for a status line.
    EXPECT_FALSE(c.IsDone());
    EXPECT_EQ(c.GetStatus(), httpstatus_ReceivingHeaders);
}
