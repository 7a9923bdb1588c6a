// The helpers that nothing in the library calls.
#include <sys/socket.h>

#include "base/handles.h"
#include "base/qrnsdk_func.h"
#include "base/sockets.h"
#include "base/strut_report_info.h"
#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;
using namespace testing;
using CBytes = std::vector<unsigned char>;

class Helpers : public Test, protected CCommonFunc
{
protected:
    // PackBits is not told the size of its output, so the buffer must hold the worst case: one
    // header for each started group of 128 literals. A row of 600 bytes gets 600 + 727 / 128 =
    // 605.
    static CBytes packed(const CBytes& lstRow)
    {
        CBytes lstOut(lstRow.size() + (lstRow.size() + 127) / 128);
        const size_t uLength = PackBits(lstRow.data(), lstRow.size(), lstOut.data());
        EXPECT_LE(uLength, lstOut.size());
        lstOut.resize(uLength);
        return lstOut;
    }
    // The returned length trims the row, so input that ends early gives a shorter result, not
    // trailing zeros.
    static CBytes unpacked(const CBytes& lstIn, size_t uRow)
    {
        CBytes lstRow(uRow);
        lstRow.resize(UnPackBits(lstIn.data(), uRow, lstIn.size(), lstRow.data()));
        return lstRow;
    }
    // An error and a closed stream both give an empty string; -1 turned into a size_t would be a
    // huge length.
    static std::string received(int fd)
    {
        char acBytes[1024];
        return {acBytes, static_cast<size_t>(std::max<ssize_t>(recv(fd, acBytes, sizeof acBytes, 0), 0))};
    }

    CLogCapture m_oLog;
};

TEST_F(Helpers, ComparisonIgnoresCaseButNotLength)
{
    EXPECT_EQ(StrCaseCmp("Lane", "lANE"), 0);
    EXPECT_EQ(StrCaseCmp("a", "C"), -2);
    EXPECT_LT(StrCaseCmp("ab", "abc"), 0);
    EXPECT_GT(StrCaseCmp("abc", "ab"), 0);
    EXPECT_EQ(StrCaseCmp(nullptr, nullptr), 0);
    EXPECT_EQ(StrCaseCmp(nullptr, ""), 1);
}

TEST_F(Helpers, TextsAndNumbers)
{
    char szText[5];
    // Four bytes and the terminator fit, which drops "-cut". '[' directly follows 'Z', and \xC4 is
    // negative where char is signed, so both probe the bounds of the lower-casing.
    UTF8ToMultiBytes("AZ[\xC4-cut", sizeof szText, szText);
    StrToLower(szText);
    EXPECT_STREQ(szText, "az[\xC4");

    EXPECT_EQ(StrToInt(nullptr), -1);
    EXPECT_EQ(StrToLong("5000000000x"), 5000000000);
    // Agrees with adding five and dividing by ten toward zero: 15 gives 20 / 10 = 2 and -19 gives
    // -14 / 10 = -1.
    EXPECT_THAT((std::vector{RoundingNumbers(14), RoundingNumbers(15), RoundingNumbers(-19)}),
                ElementsAre(1, 2, -1));
}

TEST_F(Helpers, UrlsAreTakenApartAndRewritten)
{
    char szUri[260];
    EXPECT_FALSE(getAuthUri("http://h/other", szUri));
    ASSERT_TRUE(getAuthUri(("http://h/LAPI/" + std::string(300, 'x')).c_str(), szUri));
    // The six characters of "/LAPI/", 253 more and the terminator fill the 260 bytes.
    EXPECT_EQ(szUri, "/LAPI/" + std::string(253, 'x'));

    EXPECT_EQ(ReplaceUrl("rtsp://old:1/a/b", "10.0.0.1", 0, 554), "rtsp://10.0.0.1:554/a/b");
    EXPECT_EQ(ReplaceUrl("rtsp://old/a", "::1", 1, 554), "rtsp://[::1]:554/a");
    EXPECT_EQ(ReplaceUrl("rtsp://old/a", "new", 0, 0), "rtsp://old/a");
    EXPECT_EQ(ReplaceUrl("rtsp", "new", 0, 554), "rtsp");

    std::string strUrl = "rtsp://h:8554/a";
    // Not reset between the calls, so the 0 for a URL without a port shows that the earlier 8554
    // is overwritten.
    int dwPort = -1;
    parseUrl(strUrl, dwPort);
    EXPECT_EQ(dwPort, 8554);
    parseUrl("rtsp://h/a", dwPort);
    EXPECT_EQ(dwPort, 0);

    EXPECT_EQ(Replace2RtspUrl("u", "p", strUrl), 0);
    EXPECT_EQ(strUrl, "rtsp://u:p@h:8554/a");
    EXPECT_EQ(Replace2RtspUrl("u", "p", strUrl = "http://h"), -1);
}

TEST_F(Helpers, PackBitsRoundTripsAcrossPacketLimits)
{
    // A header n of 0 or more precedes n + 1 literal bytes; a negative one, -n, repeats the next
    // byte n + 1 times. So 0xFE (-2) is three sevens, 2 is three literals and 0xFD (-3) is four
    // nines. The pair of twos stays among the literals.
    EXPECT_EQ(packed({7, 7, 7, 1, 2, 2, 9, 9, 9, 9}), (CBytes{0xFE, 7, 2, 1, 2, 2, 0xFD, 9}));
    // A packet covers at most 128 bytes, so the lengths lie on both sides of that limit. With a
    // run of 1 no two neighbours are equal, and the literals have to be split too.
    for (const size_t uRun : {1, 2, 3, 127, 128, 129, 130, 300}) {
        CBytes lstRow(600);
        for (size_t i = 0; i < lstRow.size(); ++i)
            lstRow[i] = static_cast<unsigned char>(i / uRun);
        EXPECT_EQ(unpacked(packed(lstRow), lstRow.size()), lstRow) << uRun;
    }
}

TEST_F(Helpers, UnPackBitsStaysInsideInputAndRow)
{
    // 0x80 is a header that does nothing. 0xF0 is -16 and asks for 17 fives, of which the row
    // takes two.
    EXPECT_EQ(unpacked({0x80, 0xF0, 5}, 2), (CBytes{5, 5}));
    EXPECT_TRUE(m_oLog.has("would overflow row (run)"));
    EXPECT_EQ(unpacked({2, 1, 2, 3}, 2), (CBytes{1, 2}));
    EXPECT_TRUE(m_oLog.has("would overflow row (copy)"));
    // 101 literals are announced but two follow, so the end of the input decides.
    EXPECT_EQ(unpacked({100, 1, 2}, 200), (CBytes{1, 2}));
    EXPECT_EQ(unpacked({0, 1, 0xF0}, 200), (CBytes{1}));
}

TEST_F(Helpers, TimeZoneTextIsSplitAndItsRuleRead)
{
    std::string strStandard, strName, strRule;
    EXPECT_EQ(DevideTimeZoneInfo("CST-8", strStandard, strName, strRule), -1);
    EXPECT_EQ(DevideTimeZoneInfo("EST5EDT", strStandard, strName, strRule), -1);
    ASSERT_EQ(DevideTimeZoneInfo("EST5EDT,M3.2.0/2:00:00,M11.1.6/23", strStandard, strName, strRule), 0);
    EXPECT_EQ(strStandard, "EST5");
    EXPECT_EQ(strName, "EDT");

    tagVELORAKSystemTimeDSTCfg stCfg = {};
    ASSERT_EQ(GetDSTInfo(strRule, &stCfg), 0);
    // These calls stand between the good one and the check of stCfg, so a failing call that stored
    // part of its result would be noticed. The rules are empty, lack their end, break off inside
    // it, or count days of the year.
    for (const char* pszRule : {"", "M4.4.4/4", "M4.4.4/4,M4.4", "J60/2,J300/2"})
        EXPECT_EQ(GetDSTInfo(pszRule, &stCfg), -1) << pszRule;
    EXPECT_THAT(stCfg, FieldsAre(3, 2, 0, 2, 11, 1, 6, 23));
}

TEST_F(Helpers, ZoneOffsetGivesMinutesAndTheDevicesIndex)
{
    constexpr int kUnchanged = 99;
    // The sign counts westward, as in POSIX: IST-5:30 gives -(5 * 60 + 30) = -330. In "X-0:10" it
    // must survive an hour of zero. A name without an index still succeeds and leaves the index
    // alone; a text without its hours, or without minutes after a colon, fails and changes neither
    // output.
    const std::tuple<const char*, int, int, int> astCases[] = {
        {"CST-8", 0, 27, -480},
        {"EST5", 0, 7, 300},
        {"IST-5:30", 0, 22, -330},
        {"MART9:30", 0, 34, 570},
        {"UTC0", 0, 14, 0},
        {"X-0:10", 0, kUnchanged, -10},
        {"", -1, kUnchanged, kUnchanged},
        {"UTC", -1, kUnchanged, kUnchanged},
        {"X-", -1, kUnchanged, kUnchanged},
        {"X-5:", -1, kUnchanged, kUnchanged},
        {"X5:", -1, kUnchanged, kUnchanged},
    };
    for (const auto& stCase : astCases) {
        int dwIndex = kUnchanged, dwMinutes = kUnchanged;
        const int dwRet = GetTimeZoneInfo(std::get<0>(stCase), dwIndex, dwMinutes);
        EXPECT_EQ(std::tuple(std::get<0>(stCase), dwRet, dwIndex, dwMinutes), stCase);
    }
}

TEST_F(Helpers, ClockFollowsTheLocalZone)
{
    // The second zone saves daylight all year round.
    for (const auto& [pszZone, dwExpected] : {std::pair{"IST-5:30", -330}, {"EST5EDT,0/-48,J365/72", 300}}) {
        // The standard offset is wanted, not the one in force: the second zone's clock runs four
        // hours behind UTC, yet 300 minutes are expected.
        setenv("TZ", pszZone, 1);
        int dwMinutes = 0;
        EXPECT_EQ(GetTimeWithZone(60, dwMinutes), 0);
        EXPECT_EQ(dwMinutes, dwExpected);
    }
    unsetenv("TZ");

    char szTime[kBuildTimeSize];
    ASSERT_EQ(GetCurrentTimeString(szTime), 0);
    EXPECT_THAT(szTime, MatchesRegex(R"(\(Built on 2[0-9]{13}\))"));
    long long llUptime = 0;
    EXPECT_EQ(GetRunTime(llUptime), 0);
    EXPECT_GE(llUptime, 1000);
}

TEST_F(Helpers, DynamicPasswordHoldsForOneStepKeyAndDevice)
{
    // Turns a failure into a text that the pattern of 32 hex digits cannot match, so refusals and
    // passwords compare alike.
    const auto password = [](int dwMode, const char* pszKey, const char* pszTime, const char* pszSerial) {
        std::string strPassword;
        return CalcDynamicPasswd(dwMode, pszKey, pszTime, pszSerial, strPassword) == 0 ? strPassword
                                                                                       : "refused";
    };
    const std::string strFirst = password(kStepHour, "key", "20240501100000", "SN1");
    EXPECT_THAT(strFirst, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(password(kStepHour, "key", "20240501105959", "SN1"), strFirst);
    EXPECT_NE(password(kStepHour, "key", "20240501110000", "SN1"), strFirst);
    EXPECT_NE(password(kStepHour, "other", "20240501100000", "SN1"), strFirst);
    EXPECT_NE(password(kStepHour, "key", "20240501100000", "SN2"), strFirst);
    EXPECT_EQ(password(kStepHour, "", "20240501100000", "SN1"), "refused");
    EXPECT_EQ(password(3, "key", "20240501100000", "SN1"), "refused");
}

TEST_F(Helpers, AddressesAreCheckedAndResolved)
{
    EXPECT_TRUE(IsValidIPV6("fe80::1"));
    for (const char* pszAddress : {"::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "10.0.0.1"})
        EXPECT_FALSE(IsValidIPV6(pszAddress)) << pszAddress;

    std::string strAddress;
    EXPECT_EQ(getHostByDomain("10.0.0.1", strAddress), 0);
    EXPECT_EQ(strAddress, "10.0.0.1");
    // A name would be the host's name service's to resolve, so none is tried here.
    EXPECT_EQ(getHostByDomain("fe80::1", strAddress), 200);
    EXPECT_EQ(strAddress, "10.0.0.1");
}

TEST_F(Helpers, DataGoesOutAsADatagramOrAnInterleavedFrame)
{
    REQUIRE_OWN_NETWORK();
    const CDescriptor oUdp(socket(AF_INET, SOCK_DGRAM, 0));
    const CDescriptor oListener(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_TRUE(bindFirstFreePort(oUdp.get(), 554, 555) && bindFirstFreePort(oListener.get(), 554, 555));
    const std::string strData(65536, 'x');
    int fd = -1;

    ASSERT_EQ(createSocket(nullptr, 0, kSocketUdp, fd), 0);
    ASSERT_EQ(sendDate(fd, "127.0.0.1", 554, kSocketUdp, 3, strData.data()), 0);
    EXPECT_EQ(received(oUdp.get()), "xxx");
    EXPECT_EQ(sendDate(fd, "127.0.0.1", 554, 2, 3, strData.data()), -1);
    closeSocket(fd);

    EXPECT_EQ(createSocket("127.0.0.1", 554, kSocketTcp, fd), -1);
    // Until now the listener was only bound, which is why the connection above was refused. From
    // here on the kernel completes a connection before accept is called.
    listen(oListener.get(), 1);
    ASSERT_EQ(createSocket("127.0.0.1", 554, kSocketTcp, fd), 0);
    EXPECT_EQ(sendDate(fd, nullptr, 0, kSocketTcp, 65536, strData.data()), -1);
    // 258 is 0x0102, so the two length bytes differ and show their order, high byte first. The
    // peer reads from the start of the stream, so anything sent by the refused call before would
    // show as well.
    ASSERT_EQ(sendDate(fd, nullptr, 0, kSocketTcp, 258, strData.data()), 0);
    const CDescriptor oPeer(accept(oListener.get(), nullptr, nullptr));
    EXPECT_EQ(received(oPeer.get()), std::string("$\0\1\2", 4) + strData.substr(0, 258));
    closeSocket(fd);
}

TEST_F(Helpers, ReportHolderKeepsNoPointerOfTheCaller)
{
    char acData[] = "abcd";
    // The middle item states a length but has no data. The holder is expected to stop there: it
    // counts one item and leaves the third null, although that one is complete.
    const tagVELORAKTMSStrutInfo stInfo = {3, nullptr, {42}, {{3, acData}, {1, nullptr}, {1, acData}}};
    CStrutReportInfo oHolder;
    oHolder.setStrutInfo(&stInfo);
    // Changed after the call, so the "abc" found below can only come from a copy, which also ends
    // after three of the four characters.
    acData[0] = 'X';

    EXPECT_EQ(oHolder.m_stInfo.udwItemNum, 1U);
    EXPECT_EQ(oHolder.m_stInfo.byReserved[0], 42);
    EXPECT_THAT(oHolder.m_stInfo.astItems[0], FieldsAre(3, StrEq("abc")));
    EXPECT_EQ(oHolder.m_stInfo.astItems[2].pcData, nullptr);
}

} // namespace
