// Where a push ends, as a device sends it: headers, chunks and the bound on its size.
#include <tuple>

#include "base/text.h"
#include "events/push_framer.h"
#include "tests/support/events.h"

namespace {

using ns_QrnSDK::CPushFramer;
using ns_QrnSDK::formatText;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using CVehicles = CInbox<std::pair<std::string, std::string>>;

constexpr char kStructurePath[] = "POST /LAPI/V1.0/System/Event/Notification/Structure";

// A picture whose Base64 text is long enough for chunks to cut it in several places.
const std::string kPicture = sim::greyJpeg() + std::string(3000, '\xA5');
constexpr char kIntact[] = "intact";

// The request line and headers of a vehicle push, which the extra lines join.
std::string headers(const std::string& strTarget, const std::string& strExtraLines)
{
    return strTarget + " HTTP/1.1\r\nContent-Type: application/json\r\n" + strExtraLines + "\r\n";
}

// The body in chunks of uChunk bytes, each line ended with svEnd; svSizeSuffix follows every size.
std::string chunks(const std::string& strBody, size_t uChunk, std::string_view svEnd = "\r\n",
                   std::string_view svSizeSuffix = "")
{
    std::string strChunks;
    for (size_t uAt = 0; uAt < strBody.size(); uAt += uChunk) {
        const std::string strData = strBody.substr(uAt, uChunk);
        strChunks += formatText("%zx", strData.size()) + std::string(svSizeSuffix) + std::string(svEnd) +
                     strData + std::string(svEnd);
    }
    return strChunks;
}

std::string chunkedVehicle(const std::string& strPlate, size_t uChunk)
{
    return headers(kStructurePath, "Transfer-Encoding: chunked\r\n") +
           chunks(sim::vehicleJson(strPlate, kPicture), uChunk) + "0\r\n\r\n";
}

// Whether a request fed in steps of uStep bytes is ever complete, and then only with its last byte, and what
// it leaves to deliver once it is.
std::pair<bool, std::string> frameInSteps(std::string_view svReceived, size_t uStep)
{
    std::string strBuffer(svReceived);
    CPushFramer oFramer;
    size_t uSize = 0;
    bool bComplete = false;
    while (!bComplete && uSize < svReceived.size()) {
        uSize = std::min(uSize + uStep, svReceived.size());
        const size_t uReceived = uSize;
        bComplete = oFramer.isComplete(strBuffer.data(), uSize);
        EXPECT_TRUE(!bComplete || uReceived == svReceived.size()) << "complete after " << uReceived;
    }
    return {bComplete, bComplete ? strBuffer.substr(0, uSize) : ""};
}

TEST(PushFramerTable, EndsWhereTheRequestEndsWhereverItIsSplit)
{
    const std::string_view svChunked = "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string kAsReceived = "(as received)";
    const std::string kNothing;
    // What is received, whether it is complete, and what it leaves to deliver: the same however it came.
    const std::tuple<std::string, bool, std::string> astCases[] = {
        {"POST /p?q={ HTTP/1.1\r\nX-Odd: {\"\r\n\r\n{\"a\":{\"b\":[{}]}}", true, kAsReceived},
        {"POST / HTTP/1.1\n\n{\"a\":\"}\",\"b\":\"{{\"}", true, kAsReceived},
        {R"(POST / HTTP/1.1
X: "}

{"a":"\"}","b":"\\","c":"\\\"}","d":""})",
         true, kAsReceived},
        {"\r\nPOST / HTTP/1.1\r\n\r\n{}", true, kAsReceived},
        {std::string(svChunked) + "4\r\n{\"a\"\r\n4\r\n:\"}\"\r\n1\r\n}\r\n0\r\n\r\n", true,
         std::string(svChunked) + "{\"a\":\"}\"}"},
        {"POST / HTTP/1.1\nTRANSFER-ENCODING:\tChunked \n\nA;x=\"{\"\n{01234567}\n00\nX: {\n\n", true,
         "POST / HTTP/1.1\nTRANSFER-ENCODING:\tChunked \n\n{01234567}"},
        {"POST / HTTP/1.1\r\n{\"a\":1}", false, kNothing},
        {"POST / HTTP/1.1\r\n\r\n{\"a\":\"}", false, kNothing},
        {std::string(svChunked) + "2\r\n{}\r\n", false, kNothing},
        {std::string(svChunked) + "zz\r\n{}\r\n0\r\n\r\n", false, kNothing},
        {std::string(svChunked) + "-2\r\n{}\r\n0\r\n\r\n", false, kNothing},
        {std::string(svChunked) + "0x2\r\n{}\r\n0\r\n\r\n", false, kNothing},
        {std::string(svChunked) + "2\r\n{}}\r\n0\r\n\r\n", false, kNothing},
        {std::string(svChunked) + "400001\r\n{}\r\n0\r\n\r\n", false, kNothing},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n{}", false, kNothing},
    };
    for (const auto& [strReceived, bComplete, strLeft] : astCases) {
        const std::string strExpected = strLeft == kAsReceived ? strReceived : strLeft;
        for (size_t uStep = 1; uStep <= strReceived.size(); ++uStep)
            ASSERT_EQ(frameInSteps(strReceived, uStep), std::pair(bComplete, strExpected))
                << strReceived << " in steps of " << uStep;
    }
}

// Takes the plate and the first picture of each vehicle.
class PushFraming : public CLaneTest
{
protected:
    void SetUp() override
    {
        CLaneTest::SetUp();
        ASSERT_TRUE(VELORAK_SetVehicleInfoCallBack(m_lpUserID, noteVehicle, &m_oVehicles));
    }

    // With kIntact for a picture that arrived as it was sent.
    static void noteVehicle(void*, tagVELORAKVehiclesInfo* pstVehicle, void* lpUserData)
    {
        const tagVELORAKStructImageInfo* pstPicture =
            pstVehicle->udwImageNum ? pstVehicle->pstImageInfo : nullptr;
        const std::string strPicture =
            pstPicture && pstPicture->pcData ? std::string(pstPicture->pcData, pstPicture->udwSize) : "";
        static_cast<CVehicles*>(lpUserData)
            ->add({pstVehicle->stPlateAttr.szPlateNo,
                   strPicture == kPicture ? kIntact : formatText("%zu other bytes", strPicture.size())});
    }

    // Pushes one more vehicle, and returns those that arrived before it: a device's come in order.
    std::vector<std::pair<std::string, std::string>> vehiclesSoFar()
    {
        EXPECT_TRUE(m_oLane.pushVehicle("LAST"));
        EXPECT_TRUE(eventually(
            [&] { return !m_oVehicles.items().empty() && m_oVehicles.items().back().first == "LAST"; }));
        auto lstVehicles = m_oVehicles.take(0);
        if (!lstVehicles.empty())
            lstVehicles.pop_back();
        return lstVehicles;
    }

    bool answered(const std::string& strRequest) const { return !m_oLane.push(strRequest).empty(); }

    CVehicles m_oVehicles;
};

TEST_F(PushFraming, ChunkedPushIsDeliveredWithItsChunksJoined)
{
    const std::string strJson = sim::vehicleJson("CHUNKED", kPicture);
    const std::string astRequests[] = {
        chunkedVehicle("CHUNKED", 1000),
        chunkedVehicle("CHUNKED", 1),
        // Upper case digits, an extension and a trailer, and bare line feeds.
        headers(kStructurePath, "transfer-encoding:  Chunked\r\n") +
            chunks(strJson, 0xABC, "\n", ";name=\"{\"") + "0\nExpires: {\n\n",
    };
    for (const std::string& strRequest : astRequests) {
        SCOPED_TRACE(strRequest.substr(0, 150));
        EXPECT_TRUE(answered(strRequest));
        EXPECT_THAT(vehiclesSoFar(), ElementsAre(Pair("CHUNKED", kIntact)));
    }
}

TEST_F(PushFraming, ChunkedPushThatCannotBeJoinedIsNeitherAnsweredNorDelivered)
{
    const std::string strJson = sim::vehicleJson("BAD", kPicture);
    const std::string strChunked = headers(kStructurePath, "Transfer-Encoding: chunked\r\n");
    const std::string astRequests[] = {
        strChunked + chunks(strJson, 1000),                // without its last chunk
        strChunked + "zz\r\n" + strJson + "\r\n0\r\n\r\n", // no size
        strChunked + "10\r\n" + strJson + "\r\n0\r\n\r\n", // more than the size says
        strChunked + formatText("%zx", strJson.size()) + "\r\n" + strJson +
            "0\r\n\r\n", // no line end after it
        headers(kStructurePath, "Transfer-Encoding: gzip, chunked\r\n") + chunks(strJson, 1000) + "0\r\n\r\n",
    };
    for (const std::string& strRequest : astRequests) {
        SCOPED_TRACE(strRequest.substr(0, 150));
        EXPECT_FALSE(answered(strRequest));
        EXPECT_THAT(vehiclesSoFar(), IsEmpty());
    }
}

// A device sends again what was not answered, so that one delivered as well would arrive twice.
TEST_F(PushFraming, PushThatNeverBecameWholeIsNeitherAnsweredNorDeliveredAndIsLoggedSo)
{
    CInbox<tagVELORAKGateAlarmInfo> oGateEvents;
    ASSERT_TRUE(VELORAK_SetGateAlarmCallBack(
        m_lpUserID,
        [](void*, tagVELORAKGateAlarmInfo* pst, void* lpInbox) {
            static_cast<CInbox<tagVELORAKGateAlarmInfo>*>(lpInbox)->add(*pst);
        },
        &oGateEvents));
    CInbox<int32_t> oAlarms;
    ASSERT_TRUE(VELORAK_SetAlarmCallBack(
        m_lpUserID,
        [](void*, tagVELORAKReportInfo* pst, void*, int32_t, void* lpInbox) {
            static_cast<CInbox<int32_t>*>(lpInbox)->add(pst->dwAlarmType);
        },
        &oAlarms));
    const std::string strVehicle = sim::vehicleJson("CUT", kPicture);
    const std::string strGateEvent = R"({"CameraID":"c","EventType":3})";
    const std::string strAlarm = R"({"AlarmInfo":{"AlarmType":"InputAlarmOn","AlarmSrcID":1}})";
    const auto unended = [](const std::string& strTarget) {
        std::string strHeaders = headers(strTarget, "");
        strHeaders.resize(strHeaders.size() - 2);
        return strHeaders;
    };
    const std::string astRequests[] = {
        // Headers that never end, with the whole JSON after them.
        unended(kStructurePath) + strVehicle,
        unended("POST /LAPI/V1.0/System/Event/Notification/GateEventInfo") + strGateEvent,
        unended("POST /LAPI/V1.0/System/Event/Notification/Alarm") + strAlarm,
        // Cut in the headers, and in the JSON.
        headers(kStructurePath, "").substr(0, 30),
        headers(kStructurePath, "") + strVehicle.substr(0, strVehicle.size() - 1),
        headers(kStructurePath, "") + strVehicle.substr(0, 100),
    };
    for (const std::string& strRequest : astRequests) {
        SCOPED_TRACE(strRequest.substr(0, 150));
        const CLogCapture oLog;
        EXPECT_FALSE(answered(strRequest));
        EXPECT_TRUE(oLog.has(formatText("not whole after %zu bytes, left unanswered", strRequest.size())));
        EXPECT_FALSE(oLog.has(" whole, ")) << oLog.text();
        EXPECT_THAT(vehiclesSoFar(), IsEmpty());
    }
    EXPECT_THAT(oGateEvents.items(), IsEmpty());
    EXPECT_THAT(oAlarms.items(), IsEmpty());
}

TEST_F(PushFraming, BracesAndQuotesBeforeTheBodyDoNotCount)
{
    const std::string strJson = sim::vehicleJson("HEADED", kPicture);
    const std::string astRequests[] = {
        headers(std::string(kStructurePath) + "?filter={", "") + strJson,
        headers(kStructurePath, "X-Note: {\"\r\n") + strJson,
        headers(kStructurePath, "X-Note: }}\r\n") + strJson,
        headers(kStructurePath, "X-Note: {}\r\n") + strJson,
        "\r\n" + headers(kStructurePath, "X-Note: {\n") + strJson,
    };
    for (const std::string& strRequest : astRequests) {
        SCOPED_TRACE(strRequest.substr(0, 150));
        EXPECT_TRUE(answered(strRequest));
        EXPECT_THAT(vehiclesSoFar(), ElementsAre(Pair("HEADED", kIntact)));
    }
}

// The bound counts the whole request as it is sent, chunk lines included.
TEST_F(PushFraming, PushOfTheMostBytesIsTakenAndOneMoreIsNot)
{
    const auto ofSize = [](size_t uSize, bool bChunked) {
        const std::string strHeaders =
            headers(kStructurePath, bChunked ? "Transfer-Encoding: chunked\r\n" : "");
        const std::string strJson = sim::vehicleJson("BOUND", kPicture);
        const auto fnRequest = [&](size_t uPadding) {
            const std::string strBody = "{" + std::string(uPadding, ' ') + strJson.substr(1);
            return strHeaders + (bChunked ? chunks(strBody, 1 << 20) + "0\r\n\r\n" : strBody);
        };
        // The size lines grow with the body where their digits do.
        size_t uPadding = 0;
        for (int i = 0; i < 3; ++i)
            uPadding += uSize - fnRequest(uPadding).size();
        return fnRequest(uPadding);
    };
    for (const bool bChunked : {false, true}) {
        SCOPED_TRACE(bChunked ? "chunked" : "plain");
        const std::string strLargest = ofSize(CPushFramer::kMostBytes, bChunked);
        ASSERT_EQ(strLargest.size(), CPushFramer::kMostBytes);
        EXPECT_TRUE(answered(strLargest));
        EXPECT_THAT(vehiclesSoFar(), ElementsAre(Pair("BOUND", kIntact)));

        const std::string strTooLarge = ofSize(CPushFramer::kMostBytes + 1, bChunked);
        ASSERT_EQ(strTooLarge.size(), CPushFramer::kMostBytes + 1);
        EXPECT_FALSE(answered(strTooLarge));
        EXPECT_THAT(vehiclesSoFar(), IsEmpty());
    }
}

} // namespace
