// Where a push ends, as a device sends it: headers and the bound on its size.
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

// A picture whose Base64 text is long enough to show a cut.
const std::string kPicture = sim::greyJpeg() + std::string(3000, '\xA5');
constexpr char kIntact[] = "intact";

// The request line and headers of a vehicle push, which the extra lines join.
std::string headers(const std::string& strTarget, const std::string& strExtraLines)
{
    return strTarget + " HTTP/1.1\r\nContent-Type: application/json\r\n" + strExtraLines + "\r\n";
}

// What a request leaves to deliver, fed in steps of uStep bytes, if it is ever complete, and then only with
// its last byte.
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
    return {bComplete, strBuffer.substr(0, uSize)};
}

TEST(PushFramerTable, EndsWhereTheRequestEndsWhereverItIsSplit)
{
    const std::string kAsReceived = "(as received)";
    // What is received, whether it is complete, and what it leaves to deliver: the same however it came.
    const std::tuple<std::string, bool, std::string> astCases[] = {
        {"POST /p?q={ HTTP/1.1\r\nX-Odd: {\"\r\n\r\n{\"a\":{\"b\":[{}]}}", true, kAsReceived},
        {"POST / HTTP/1.1\n\n{\"a\":\"}\",\"b\":\"{{\"}", true, kAsReceived},
        {R"(POST / HTTP/1.1
X: "}

{"a":"\"}","b":"\\","c":"\\\"}","d":""})",
         true, kAsReceived},
        {"\r\nPOST / HTTP/1.1\r\n\r\n{}", true, kAsReceived},
        {"POST / HTTP/1.1\r\n{\"a\":1}", false, kAsReceived},
        {"POST / HTTP/1.1\r\n\r\n{\"a\":\"}", false, kAsReceived},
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

// The bound counts the whole request as it is sent.
TEST_F(PushFraming, PushOfTheMostBytesIsTakenAndOneMoreIsNot)
{
    const auto ofSize = [](size_t uSize) {
        const std::string strHeaders = headers(kStructurePath, "");
        const std::string strJson = sim::vehicleJson("BOUND", kPicture);
        return strHeaders + "{" + std::string(uSize - strHeaders.size() - strJson.size(), ' ') +
               strJson.substr(1);
    };
    const std::string strLargest = ofSize(CPushFramer::kMostBytes);
    ASSERT_EQ(strLargest.size(), CPushFramer::kMostBytes);
    EXPECT_TRUE(answered(strLargest));
    EXPECT_THAT(vehiclesSoFar(), ElementsAre(Pair("BOUND", kIntact)));

    const std::string strTooLarge = ofSize(CPushFramer::kMostBytes + 1);
    ASSERT_EQ(strTooLarge.size(), CPushFramer::kMostBytes + 1);
    EXPECT_FALSE(answered(strTooLarge));
    EXPECT_THAT(vehiclesSoFar(), IsEmpty());
}

} // namespace
