/*
 * Opens a TCP connection without blocking, sends one HTTP request over it and parses the reply
 * into a file or into memory. The constructor builds the request and starts the connection, by way
 * of a detached worker when the host is a name. From then on each DoProcessing call takes up a
 * finished look-up, polls the socket, sends what it can and hands received bytes to ParseBytes.
 * The parser consumes header lines first and then the body, keeping unfinished input in mInBuf
 * between calls. Reaching the end of the body disconnects the socket, so the transfer's end shows
 * in the socket's status, while IsComplete tells whether the reply arrived whole.
 */
#include "io/http_client.h"

#include <algorithm>
#include <atomic>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <thread>

// ---------------------------------------------------------------- the socket

PCSBSocket::PCSBSocket(unsigned short port, bool isServer) : mPort(port), mIsAServer(isServer)
{
    mWinSocket = socket(AF_INET, SOCK_STREAM, 0);
    // socketStatus starts as Error and becomes Ready only at the end, so each early return here
    // reports a failed set-up.
    if (mWinSocket < 0) return;
    int one = 1;
    if (setsockopt(mWinSocket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0)
        printf("-----------------------Could not set TCP_NODELAY on port %d-------------\n", port);
    sockaddr_in sIn{};
    sIn.sin_family = AF_INET;
    sIn.sin_addr.s_addr = htonl(INADDR_ANY);
    sIn.sin_port = htons(port);
    if (bind(mWinSocket, (sockaddr*)&sIn, sizeof sIn) != 0) return;
    // Non-blocking mode has to be set before Connect runs, or connect would hold the caller until
    // the peer answers.
    const int fl = fcntl(mWinSocket, F_GETFL, 0);
    if (fl < 0 || fcntl(mWinSocket, F_SETFL, fl | O_NONBLOCK) != 0) return;
    if (isServer && listen(mWinSocket, SOMAXCONN) != 0) {
        printf("Could not enable listening!\n");
        return;
    }
    socketStatus = pcsbstatus_Ready;
}

PCSBSocket::~PCSBSocket()
{
    // Disconnect and Release only shut down the sending side; the descriptor itself is given back
    // here.
    if (mWinSocket >= 0) close(mWinSocket);
}

bool PCSBSocket::StartupNetworking(bool)
{
    // a peer that closes early must end the transfer, not the program
    signal(SIGPIPE, SIG_IGN);
    return true;
}

// Dotted text is converted directly; a name goes to getaddrinfo, which can block for seconds. The
// result 0 stands for failure, and TakeLookup treats it as an unknown host.
unsigned long PCSBSocket::LookupAddress(const char* name)
{
    if (!name || !*name) return 0;
    in_addr a{};
    if (inet_pton(AF_INET, name, &a) == 1) return a.s_addr;
    addrinfo hints{};
    // The results are read as sockaddr_in and the socket is AF_INET, so only IPv4 answers are of
    // use.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &res) != 0 || !res) return 0;
    unsigned long out = 0;
    for (addrinfo* r = res; r; r = r->ai_next)
        if (r->ai_family == AF_INET) {
            out = ((sockaddr_in*)r->ai_addr)->sin_addr.s_addr;
            break;
        }
    // The address was copied by value above, since the whole list goes away here.
    freeaddrinfo(res);
    return out;
}

int PCSBSocket::Connect(unsigned long address, unsigned short port)
{
    socketStatus = pcsbstatus_Connecting;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = (in_addr_t)address;
    to.sin_port = htons(port);
    const int r = connect(mWinSocket, (sockaddr*)&to, sizeof to);
    if (r == 0) {
        socketStatus = pcsbstatus_Connected;
        return 0;
    }
    // On a non-blocking socket this is the usual outcome: the status stays Connecting, and
    // GetStatus finds out later how the attempt ended.
    if (errno == EINPROGRESS || errno == EWOULDBLOCK) return errno;
    socketStatus = pcsbstatus_Error;
    return errno;
}

// Only a waiting server or a pending connection is polled; in the other states the stored status
// is returned without a system call. A connection therefore becomes Connected only when somebody
// calls this.
PCSB_Status PCSBSocket::GetStatus()
{
    if (mWinSocket < 0) return socketStatus;
    const bool server_wait = mIsAServer && socketStatus == pcsbstatus_Ready;
    if (!server_wait && socketStatus != pcsbstatus_Connecting) return socketStatus;
    pollfd p{mWinSocket, (short)(server_wait ? POLLIN : POLLOUT), 0};
    const int n = poll(&p, 1, 0);
    if (n < 0) {
        socketStatus = pcsbstatus_Error;
        return socketStatus;
    }
    if (n == 0) return socketStatus;
    if (server_wait) {
        socketStatus = (p.revents & POLLIN) ? pcsbstatus_Connecting : pcsbstatus_Disconnected;
        return socketStatus;
    }
    // A failed connection attempt also wakes the poll, so SO_ERROR is read for the real result. A
    // refused connection ends as Disconnected, not as Error.
    int err = 0;
    socklen_t len = sizeof err;
    getsockopt(mWinSocket, SOL_SOCKET, SO_ERROR, &err, &len);
    const bool ok = (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP)) && err == 0;
    socketStatus = ok ? pcsbstatus_Connected : pcsbstatus_Disconnected;
    return socketStatus;
}

// Splits socket errors in two: those that mean the peer or the connection is gone give
// Disconnected, the others Error.
static bool lost_connection(int e)
{
    return e == ECONNABORTED || e == ECONNRESET || e == ENOTCONN || e == ETIMEDOUT || e == EPIPE ||
           e == ESHUTDOWN;
}

long PCSBSocket::ReadData(void* buf, long size)
{
    if (mWinSocket < 0 || size <= 0) return 0;
    const ssize_t n = recv(mWinSocket, buf, (size_t)size, 0);
    if (n > 0) return (long)n;
    // Zero bytes mean that the peer has closed its sending side. Before our own Release the
    // request may still be going out, so the connection stays up; after it both directions are
    // finished and the status becomes Disconnected.
    if (n == 0) {
        mReceivedRelease = true;
        if (!mSentRelease) return 0;
        socketStatus = pcsbstatus_Disconnected;
        return -1;
    }
    if (errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR) return 0;
    socketStatus = lost_connection(errno) ? pcsbstatus_Disconnected : pcsbstatus_Error;
    return -1;
}

long PCSBSocket::WriteData(const void* data, long len)
{
    if (mWinSocket < 0 || len <= 0) return 0;
    // May take only part of the data; the caller keeps the rest. MSG_NOSIGNAL turns a write to a
    // closed peer into EPIPE, which lost_connection counts as Disconnected.
    const ssize_t n = send(mWinSocket, data, (size_t)len, MSG_NOSIGNAL);
    if (n >= 0) return (long)n;
    if (errno == EWOULDBLOCK || errno == EAGAIN || errno == EINTR) return 0;
    socketStatus = lost_connection(errno) ? pcsbstatus_Disconnected : pcsbstatus_Error;
    return -1;
}

void PCSBSocket::Disconnect()
{
    if (mWinSocket >= 0) shutdown(mWinSocket, SHUT_WR);
    socketStatus = pcsbstatus_Disconnected;
}

void PCSBSocket::Release()
{
    // Only the sending direction closes, so the reply can still be read. The mSentRelease flag
    // lets ReadData take the peer's close as the end of the connection.
    if (mWinSocket < 0 || shutdown(mWinSocket, SHUT_WR) != 0) socketStatus = pcsbstatus_Error;
    mSentRelease = true;
}

// ---------------------------------------------------------------- the client

struct HTTPClient::lookup_struct {
    // Written before the worker starts and only read after that, so it needs no lock.
    std::string host;
    // The worker stores the address before it sets done, and TakeLookup tests done before reading
    // the address, so a half-finished answer is never used.
    std::atomic<unsigned long> address{0};
    std::atomic<bool> done{false};
};

HTTPClient::HTTPClient(const char* host, unsigned short port, const char* path, bool post,
                       const std::map<std::string, std::string>& fields, const char* payload,
                       long payloadLength, const char* destFile)
{
    if (destFile) mDestFileName = destFile;
    std::string req = post ? "POST " : "GET ";
    req += path ? path : "/";
    req += " HTTP/1.1\r\n";
    // The fields go out as given, and only Content-Length is added here; a Host line has to come
    // from the caller.
    for (const auto& [k, v] : fields) req += k + ": " + v + "\r\n";
    // The length also marks the end of the payload range copied below, so a negative one must
    // become 0 first.
    if (payloadLength < 0) payloadLength = 0;
    if (payload) req += "Content-Length: " + std::to_string(payloadLength) + "\r\n";
    req += "\r\n";
    mOutBuf.assign(req.begin(), req.end());
    if (payload) mOutBuf.insert(mOutBuf.end(), payload, payload + payloadLength);

    mPort = port;
    // With neither a look-up nor a socket, GetStatus gives Error and IsDone gives true from the
    // start.
    if (!host || !*host) return;
    in_addr a{};
    if (inet_pton(AF_INET, host, &a) == 1) {
        Connect(a.s_addr);
        return;
    }
    // A resolver that does not answer holds getaddrinfo for seconds: not on the frame's
    // thread. The worker keeps its own share of the result, so a client dropped while
    // it runs leaves it nothing to write into.
    auto l = std::make_shared<lookup_struct>();
    l->host = host;
    try {
        std::thread([l] {
            l->address = PCSBSocket::LookupAddress(l->host.c_str());
            l->done = true;
        }).detach();
    } catch (const std::system_error&) {
        return;   // no thread: an unknown host
    }
    // Set only once the thread is running: a look-up without a worker would never be done, and the
    // client would stay Connecting for good.
    mLookup = l;
    mResponseNum = -1;
}

void HTTPClient::Connect(unsigned long address)
{
    mResponseNum = -1;
    // Port 0 lets the system choose the local port; mPort is the server's. A socket that failed to
    // open is kept, so its Error status reaches GetStatus.
    mSocket = new PCSBSocket(0, false);
    if (mSocket->socketStatus != pcsbstatus_Error) mSocket->Connect(address, mPort);
}

// The look-up's answer once it has come: a socket, or the failure of an unknown host.
void HTTPClient::TakeLookup()
{
    if (!mLookup || !mLookup->done) return;
    const unsigned long address = mLookup->address;
    // The address is copied first because this may free the record, the worker having perhaps
    // dropped its share already.
    mLookup.reset();
    if (address) Connect(address);
    else mResponseNum = 0;
}

HTTPClient::~HTTPClient()
{
    if (mDestFile) fclose(mDestFile);
    delete mSocket;
}

// Final for this client: mBad is never cleared, so later bytes are ignored and IsComplete stays
// false.
void HTTPClient::Fail()
{
    mBad = true;
    if (mSocket) mSocket->Disconnect();
}

void HTTPClient::DoProcessing()
{
    TakeLookup();
    if (!mSocket) return;
    const PCSB_Status st = mSocket->GetStatus();
    // The file closes on the first pump after the connection has ended, not at the moment the last
    // byte is written. Until that call, or the destructor, its tail may still sit in the stdio
    // buffer.
    if ((st == pcsbstatus_Disconnected || st == pcsbstatus_Error) && mDestFile) {
        fclose(mDestFile);
        mDestFile = nullptr;
    }
    if (st != pcsbstatus_Connected) return;
    if (!mOutBuf.empty()) {
        const long n = mSocket->WriteData(mOutBuf.data(), (long)mOutBuf.size());
        // A partial send keeps the remainder for the next pump: of 3000 bytes with 1400 taken,
        // 1600 stay.
        if (n > 0) mOutBuf.erase(mOutBuf.begin(), mOutBuf.begin() + n);
        // The sending side may close only after the last request byte, since nothing can be sent
        // afterwards.
        if (mOutBuf.empty()) mSocket->Release();
    }
    char buf[1024];
    const long n = mSocket->ReadData(buf, sizeof buf);
    if (n > 0) ParseBytes(buf, n);
}

void HTTPClient::ParseBytes(const char* data, long n)
{
    if (n <= 0 || mBad) return;
    // Reads can split a line or a chunk header anywhere, so new bytes join what the last call left
    // over.
    mInBuf.insert(mInBuf.end(), data, data + n);
    ParseMore();
}

static bool blank(char c) { return c == ' ' || c == '\t'; }

static std::string trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && blank(s[a])) a++;
    while (b > a && blank(s[b - 1])) b--;
    return s.substr(a, b - a);
}

static long parse_decimal(const std::string& s)
{
    // digits only between blanks, held below LONG_MAX; anything else is no number (-1)
    const std::string t = trimmed(s);
    if (t.empty()) return -1;
    long v = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return -1;
        // Tested before the multiplication: with v at most (LONG_MAX - 9) / 10, v * 10 + 9 still
        // fits in a long.
        if (v > (LONG_MAX - 9) / 10) return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

void HTTPClient::ParseMore()
{
    while (!mGotWholeHeader) {
        size_t e = 0;
        while (e + 1 < mInBuf.size() && !(mInBuf[e] == '\r' && mInBuf[e + 1] == '\n')) e++;
        // No CR LF yet, so the partial line waits for more bytes. It already counts towards the
        // cap; otherwise a line that never ends could grow the buffer without limit.
        if (e + 1 >= mInBuf.size()) {
            if (mHeaderBytes + (long)mInBuf.size() > kHeaderCap) Fail();
            return;
        }
        // The 2 is the CR LF: "HTTP/1.1 200 OK" adds 15 + 2 = 17 bytes.
        mHeaderBytes += (long)e + 2;
        if (mHeaderBytes > kHeaderCap) {
            Fail();
            return;
        }
        const std::string line(mInBuf.begin(), mInBuf.begin() + (long)e);
        mInBuf.erase(mInBuf.begin(), mInBuf.begin() + (long)e + 2);
        if (line.empty()) {
            if (mResponseNum < 200) continue;   // an interim reply: the real one follows
            mGotWholeHeader = true;
            const auto cl = mFields.find("Content-Length");
            if (cl != mFields.end()) mIncomingLength = parse_decimal(cl->second);
            const auto te = mFields.find("Transfer-Encoding");
            if (te != mFields.end()) {
                // Chunked framing overrides a Content-Length, and GetPercentDone then returns -1.
                mChunked = true;
                mIncomingLength = -1;
            }
            // a body whose framing cannot be told is no body at all
            if ((cl != mFields.end() && mIncomingLength < 0 && !mChunked) ||
                (te != mFields.end() && strcasecmp(trimmed(te->second).c_str(), "chunked") != 0)) {
                Fail();
                return;
            }
            // Opened only after the header has been accepted, so a transfer that fails earlier
            // leaves an existing file as it was. The body of a 404 is written too; the response
            // number has to be checked separately.
            if (!mDestFileName.empty()) mDestFile = fopen(mDestFileName.c_str(), "wb");
            break;
        }
        if (line.compare(0, 5, "HTTP/") == 0) {
            int num = 0;
            // The status digits sit at columns 9 to 11. "HTTP/1.1 404 Not Found" gives 4, 40, 404,
            // and its name starts at column 13.
            for (size_t k = 9; k <= 11; k++) {
                const char c = k < line.size() ? line[k] : ' ';
                num = num * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
            }
            mResponseNum = num;
            mResponseName = line.size() > 13 ? line.substr(13) : std::string();
            continue;
        }
        const size_t sep = line.find(": ");
        if (sep == std::string::npos) continue;
        mFields.emplace(line.substr(0, sep), line.substr(sep + 2));   // the first value stays
    }
    TakeBody();
}

void HTTPClient::WriteBody(const char* data, long n)
{
    if (n <= 0) return;
    // A piece that would pass the cap is dropped whole, and the limit holds for a file as well as
    // for memory.
    if (mReceivedPayload + n > kBodyCap) {
        Fail();
        return;
    }
    if (!mDestFileName.empty()) {
        // A short write, as on a full disk, marks the reply bad, so IsComplete stays false even if
        // the byte count matches.
        if (mDestFile && fwrite(data, 1, (size_t)n, mDestFile) != (size_t)n) mBad = true;
    } else {
        mBody.insert(mBody.end(), data, data + n);
    }
    mReceivedPayload += n;
}

void HTTPClient::TakeBody()
{
    if (!mGotWholeHeader || mBad) return;
    if (!mChunked) {
        long take = (long)mInBuf.size();
        if (mIncomingLength >= 0) {
            // Bytes past the announced length are discarded: with 90 of 100 received and 25
            // waiting, 10 are taken.
            take = std::min(take, mIncomingLength - mReceivedPayload);
            // Must come before WriteBody, which raises mReceivedPayload. With 60 of 100 received
            // and 25 waiting, 85 is short of 100; tested afterwards, 85 + 25 would close the
            // socket too early.
            if (mReceivedPayload + (long)mInBuf.size() >= mIncomingLength && mSocket)
                mSocket->Disconnect();
        }
        WriteBody(mInBuf.data(), take);
        mInBuf.clear();
        return;
    }
    // The read position within mInBuf. For "4", CR LF, "rain", CR LF, "0", CR LF it moves to 3
    // after the size line, 7 after the data, 9 after the closing CR LF and 12 at the end.
    size_t at = 0;
    while (!mChunkEnd && !mBad) {
        const size_t have = mInBuf.size() - at;
        if (mChunkLeft > 0) {
            // A chunk may span many reads; whatever has arrived is written at once and mChunkLeft
            // keeps the remainder.
            const long n = std::min((long)have, mChunkLeft);
            if (n == 0) break;
            WriteBody(mInBuf.data() + at, n);
            at += (size_t)n;
            mChunkLeft -= n;
            if (mChunkLeft == 0) mChunkLeft = -2;
        } else if (mChunkLeft == -2) {
            // CR and LF can arrive in separate reads, so a lone CR waits.
            if (have < 2) break;
            if (mInBuf[at] != '\r' || mInBuf[at + 1] != '\n') mBad = true;
            at += 2;
            mChunkLeft = -1;
        } else {
            size_t e = at;
            while (e + 1 < mInBuf.size() && !(mInBuf[e] == '\r' && mInBuf[e + 1] == '\n')) e++;
            if (e + 1 >= mInBuf.size()) {
                if (have > 1024) mBad = true;   // no size line is that long
                break;
            }
            long size = 0;
            int digits = 0;
            for (size_t k = at; k < e; k++) {
                const char c = mInBuf[k];
                int d;
                if (c >= '0' && c <= '9') d = c - '0';
                else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
                else {
                    // blanks, then a chunk extension, may follow the size; nothing else
                    size_t r = k;
                    while (r < e && blank(mInBuf[r])) r++;
                    if (r < e && mInBuf[r] != ';') mBad = true;
                    break;
                }
                if (++digits > 7) {   // 256 MB and up: no weather file is that long
                    mBad = true;
                    break;
                }
                // Hexadecimal, so "1A" gives 1 and then 1 * 16 + 10 = 26. Seven digits at most
                // keep the value within 268,435,455.
                size = size * 16 + d;
            }
            // An empty size line, or one that starts with an extension, must not pass for the
            // closing zero chunk.
            if (digits == 0) mBad = true;
            at = e + 2;
            if (mBad) break;
            if (size == 0) {
                mChunkEnd = true;   // trailers, if any, are not read
                if (mSocket) mSocket->Disconnect();
            } else {
                mChunkLeft = size;
            }
        }
    }
    if (mBad && mSocket) mSocket->Disconnect();
    // Consumed bytes are removed once, after the loop; an unfinished size line or a lone CR stays
    // for the next call.
    mInBuf.erase(mInBuf.begin(), mInBuf.begin() + (long)std::min(at, mInBuf.size()));
    if (mChunkEnd) mInBuf.clear();
}

// Done means only that the connection has ended: a refused connection or a reply stopped by Fail
// gives it too. IsComplete tells whether the body is whole.
HTTPClient_Status HTTPClient::GetStatus()
{
    TakeLookup();
    if (mLookup) return httpstatus_Connecting;
    if (!mSocket) return httpstatus_Error;
    switch (mSocket->GetStatus()) {
    case pcsbstatus_Connecting: return httpstatus_Connecting;
    case pcsbstatus_Error: return httpstatus_Error;
    case pcsbstatus_Disconnected: return httpstatus_Done;
    default: break;
    }
    if (!mOutBuf.empty()) return httpstatus_Requesting;
    return mGotWholeHeader ? httpstatus_ReceivingPayload : httpstatus_ReceivingHeaders;
}

float HTTPClient::GetPercentDone() const
{
    // Keeps a zero length out of the division: an empty body counts as 100 percent, an unknown
    // length as -1. Otherwise 2560 of 10240 bytes gives 25.
    if (mIncomingLength <= 0) return mIncomingLength == 0 ? 100.0f : -1.0f;
    return (float)mReceivedPayload * 100.0f / (float)mIncomingLength;
}

bool HTTPClient::IsDone()
{
    TakeLookup();
    if (mLookup) return false;
    if (!mSocket) return true;
    const PCSB_Status st = mSocket->GetStatus();
    return st == pcsbstatus_Disconnected || st == pcsbstatus_Error;
}

bool HTTPClient::IsComplete() const
{
    if (!mGotWholeHeader || mBad) return false;
    if (mChunked) return mChunkEnd;
    if (mIncomingLength >= 0) return mReceivedPayload == mIncomingLength;
    // With no length and no chunks, only the server's orderly close marks the end; a reset
    // connection does not set this flag, so a cut-off body is not taken for a whole one.
    return mSocket && mSocket->mReceivedRelease;
}
