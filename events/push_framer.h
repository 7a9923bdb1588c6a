#pragma once

#include <cstddef>
#include <string_view>

namespace ns_QrnSDK {

// Finds the end of a JSON object that a text begins with: the brace that closes its first, braces and quotes
// inside its strings aside. What stands before the first brace is skipped.
class CJsonEnd
{
public:
    // Takes all that has been received so far, and goes on where it left off.
    bool isComplete(std::string_view svReceived);
    // Once complete: where the object ends, just past its closing brace.
    size_t end() const { return m_uScanned; }

private:
    size_t m_uScanned = 0;
    size_t m_uDepth = 0;
    bool m_bInString = false;
    bool m_bComplete = false;
};

// Finds the end of one pushed request, and makes it the record to deliver.
//
// The body begins after the blank line that ends the headers, which are read only for "Transfer-Encoding".
// A chunked body ends with its last chunk and its trailer; any other body is one JSON object (CJsonEnd).
// Content-Length is not read: the JSON ends the body even where a device counts it wrongly.
class CPushFramer
{
public:
    // The longest request, as it is sent: request line, headers and body, the lines of its chunks included.
    static constexpr size_t kMostBytes = 4 * 1024 * 1024;

    // Takes all that has been received so far, uSize bytes, and goes on where it left off. Once the request
    // is complete, its chunks are joined in place, and uSize becomes the length of the request with its
    // joined body; what came after that is dropped.
    bool isComplete(char* pcReceived, size_t& uSize);

    // Where the JSON of a request that has come is to be read: after its headers, which may hold braces too.
    // A text without headers is all body.
    static std::string_view bodyOf(std::string_view svRequest);

private:
    enum class EPart
    {
        Headers,
        Json,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        Whole,
        Unreadable
    };

    // Goes on from m_uScanned, and joins the chunks' data at pcJoined when it is given.
    void scan(std::string_view svReceived, char* pcJoined);
    // The next line, without its line end, once its line feed has come.
    bool takeLine(std::string_view svReceived, std::string_view& svLine);
    void readHeader(std::string_view svLine);
    void readChunkSize(std::string_view svLine);

    EPart m_ePart = EPart::Headers;
    size_t m_uScanned = 0;   // all before it has been read
    size_t m_uLineStart = 0; // of the line being read
    bool m_bRequestLine = false;
    bool m_bChunked = false;
    bool m_bForeignCoding = false;
    size_t m_uBody = 0;
    size_t m_uChunkLeft = 0;
    size_t m_uJoined = 0; // bytes of chunk data so far
    CJsonEnd m_oJson;
};

} // namespace ns_QrnSDK
