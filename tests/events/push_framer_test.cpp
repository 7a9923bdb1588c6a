// Where a push ends, as a device sends it: the bound on its size.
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
