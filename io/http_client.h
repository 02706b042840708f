// A non-blocking TCP socket with a polled status, and an HTTP/1.1 client over it that
// writes a reply body into a local file. Nothing here ever waits: the caller pumps the
// client once in a while (the real-weather download, 20 times a second).
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum PCSB_Status : uint8_t {
    pcsbstatus_Ready = 1,
    pcsbstatus_Connecting = 2,
    pcsbstatus_Connected = 3,
    pcsbstatus_Disconnected = 4,
    pcsbstatus_Error = 5,
};

class PCSBSocket {
public:
    PCSBSocket(unsigned short port, bool isServer);
    // a TCP socket bound to any local address at port (0: any), non-blocking; a server
    // listens. Ready, or Error when the socket, bind or listen fails.
    virtual ~PCSBSocket();
    PCSBSocket(const PCSBSocket&) = delete;
    PCSBSocket& operator=(const PCSBSocket&) = delete;

    static bool StartupNetworking(bool);
    // nothing to start on this platform beyond ignoring SIGPIPE; always true
    static unsigned long LookupAddress(const char* name);
    // the IPv4 address (network order) of dotted text or of the first address the name
    // resolves to, 0 when none

    int Connect(unsigned long address, unsigned short port);
    PCSB_Status GetStatus();
    // polls with zero time-out
    long ReadData(void* buf, long size);
    // count read; 0 when nothing waits; -1 once disconnected or failed
    long WriteData(const void* data, long len);
    // count sent; 0 when it would block; -1 once disconnected or failed
    void Disconnect();
    void Release();
    // shuts down the sending side: the peer sees the end of the request

    int  mWinSocket = -1;
    uint16_t mPort = 0;            // the port bound to (0: any)
    PCSB_Status socketStatus = pcsbstatus_Error;
    bool mReceivedRelease = false;
    bool mSentRelease = false;
    bool mIsAServer = false;
};

enum HTTPClient_Status : uint8_t {
    httpstatus_Connecting = 0,
    httpstatus_Requesting = 1,
    httpstatus_ReceivingHeaders = 2,
    httpstatus_ReceivingPayload = 3,
    httpstatus_Done = 4,
    httpstatus_Error = 5,
};

class HTTPClient {
public:
    HTTPClient(const char* host, unsigned short port, const char* path, bool post,
               const std::map<std::string, std::string>& fields, const char* payload,
               long payloadLength, const char* destFile);
    // builds the request and starts connecting: dotted text at once, a name once a worker
    // thread has looked it up (connecting meanwhile; nothing waits for it). An unknown
    // host or an empty name leaves no socket (Error, done). destFile null: the body stays
    // in memory.
    ~HTTPClient();
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    void DoProcessing();
    // one pump step: send what the socket takes, read at most 1,024 bytes, parse them
    HTTPClient_Status GetStatus();
    float GetPercentDone() const;
    // -1 while the body length is unknown
    bool IsDone();
    bool IsComplete() const;
    // the header ended with a final status and the whole body arrived: the length that
    // "Content-Length" gave, the last chunk of a chunked body, or else the server's close
    int GetResponseNum() const { return mResponseNum; }
    std::string GetResponseName() const { return mResponseName; }
    const std::map<std::string, std::string>& GetFields() const { return mFields; }
    const std::vector<char>& GetBody() const { return mBody; }
    // the body so far when there is no file (decoded, at most kBodyCap bytes)
    static constexpr long kBodyCap = 16L << 20;
    static constexpr long kHeaderCap = 64L << 10;
    // a header longer than this (every byte of every line counted), or a body past
    // kBodyCap, ends the transfer; so does a Content-Length that is no decimal number, a
    // Transfer-Encoding other than "chunked" or a chunk size line that does not parse

    // the reply parser alone, for the fuzz target: feeds bytes as if they had been read
    void ParseBytes(const char* data, long n);

private:
    struct lookup_struct;
    void Connect(unsigned long address);
    void TakeLookup();
    void Fail();
    void ParseMore();
    void TakeBody();
    void WriteBody(const char* data, long n);

    PCSBSocket* mSocket = nullptr;
    std::shared_ptr<lookup_struct> mLookup;   // the name's look-up while it runs
    unsigned short mPort = 0;
    long mHeaderBytes = 0;                    // of the header lines read so far
    std::vector<char> mOutBuf;
    std::vector<char> mInBuf;
    bool mGotWholeHeader = false;
    int mResponseNum = 0;
    std::string mResponseName;
    std::map<std::string, std::string> mFields;
    FILE* mDestFile = nullptr;
    std::string mDestFileName;
    long mIncomingLength = -1;
    long mReceivedPayload = 0;
    // a chunked body: the bytes left of the current chunk, -1 while a size line is due
    bool mChunked = false;
    long mChunkLeft = -1;           // -2 while the CR LF after a chunk's data is due
    bool mChunkEnd = false;         // the last (empty) chunk was seen
    bool mChunkBad = false;         // a size line that does not parse: the body is no good
    bool mBad = false;              // the reply broke a limit or its framing: never complete
    std::vector<char> mBody;
};
