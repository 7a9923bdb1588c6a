// An input is what a device sends on a persistent connection. The parsers of its pushes are in push.cpp.
#include <vector>

#include "events/httpProtocol_framing.h"
#include "events/wanAlarm.h"
#include "tests/fuzz/fuzz.h"

using namespace ns_QrnSDK;

namespace {

std::vector<std::string> messagesOf(std::string_view svStream, size_t uChunk)
{
    std::vector<std::string> lstMessages;
    std::string strReceived;
    for (size_t uAt = 0; uAt < svStream.size(); uAt += uChunk) {
        strReceived += svStream.substr(uAt, uChunk);
        for (std::string strMessage; !(strMessage = takeHttpMessage(strReceived)).empty();)
            lstMessages.push_back(strMessage);
    }
    return lstMessages;
}

void receive(std::string_view svStream, size_t uChunk)
{
    CHttpProtocol oProtocol;
    oProtocol.setAlarmCallBack(
        [](std::string strMessage, void*) {
            expect(strMessage.rfind("POST ", 0) == 0, "a push is a request");
        },
        nullptr);
    for (size_t uAt = 0; uAt < svStream.size(); uAt += uChunk) {
        // Alone in its block, and not terminated.
        const std::string_view svChunk = svStream.substr(uAt, uChunk);
        const std::vector<char> lstChunk(svChunk.begin(), svChunk.end());
        recvCallBack(lstChunk.data(), static_cast<int>(lstChunk.size()), kRecvData, &oProtocol);
    }
    recvCallBack(nullptr, 0, kRecvClosed, &oProtocol);
}

void readResponse(const std::string& strMessage)
{
    int dwCode = 0;
    const cJSON* pData = nullptr;
    CJson oRoot;
    const int dwRet = CWanAlarm::parseResponse(strMessage.c_str(), dwCode, pData, oRoot);
    expect(dwRet != 0 || pData, "a successful response has its data");

    CNonceCache oNonceCache;
    CWanAlarm oSubscription;
    oSubscription.setNonceInfo(&oNonceCache);
    std::string strHeader;
    oSubscription.calcAuthInfo(strMessage, "POST:", "/LAPI", "HTTP://127.0.0.1/LAPI", strHeader);
}

} // namespace

void fuzzOne(std::string_view svInput)
{
    // Each chunk has all that is waiting searched again, so a long input gets long chunks.
    const size_t uChunk = 1 + svInput.size() % 16 + svInput.size() / 64;
    receive(svInput, uChunk);

    const std::vector<std::string> lstMessages = messagesOf(svInput, svInput.size());
    expect(lstMessages == messagesOf(svInput, uChunk),
           "the messages are the same however the stream is split");
    std::for_each(lstMessages.begin(), lstMessages.end(), readResponse);
}
