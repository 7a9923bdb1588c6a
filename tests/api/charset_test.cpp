#include "tests/support/fixtures.h"

namespace {

using Charset = CSdkTest;
using namespace std::string_literals;

TEST_F(Charset, ConvertsAsFarAsItCanAndSaysWhyNotFurther)
{
    const std::tuple<std::string, int32_t, int, std::string> astCases[] = {
        {"\xd6\xd0", 5, 0, "中\0\0#"s},      {"\xd6\xd0", 3, 0, "中###"},
        {"\xd6\xd0", 2, E2BIG, "\0\0####"s}, {"a\xff\xff", 3, EILSEQ, "a\0\0###"s},
        {"a\xd6", 3, EINVAL, "a\0\0###"s},   {"a", -1, VELORAK_E_INVALID_PARAM, "######"},
    };
    for (const auto& [strInput, dwRoom, dwError, strExpected] : astCases) {
        std::string strOutput(6, '#');
        const int dwRet = VELORAK_SDK_Code_Convert("gb2312", "utf-8", strInput.data(), strInput.size(),
                                                   strOutput.data(), dwRoom);
        EXPECT_EQ(dwRet, dwError == 0 ? 0 : -1);
        EXPECT_EQ(outcome(dwRet == 0), dwError);
        EXPECT_EQ(strOutput, strExpected);
    }
}

TEST_F(Charset, BadArgumentsLeaveTheOutputAlone)
{
    char szOutput[] = "kept";
    EXPECT_EQ(Qz_SDK_Code_Convert("no such set", "utf-8", "a", 1, szOutput, 4), -1);
    EXPECT_EQ(VELORAK_GetLastError(), 0);
    EXPECT_EQ(VELORAK_SDK_Code_Convert("gb2312", "utf-8", "a", -1, szOutput, 4), -1);
    EXPECT_EQ(Qz_SDK_Code_Convert(nullptr, "utf-8", "a", 1, szOutput, 4), -1);
    EXPECT_EQ(Qz_SDK_Code_Convert("gb2312", nullptr, "a", 1, szOutput, 4), -1);
    EXPECT_EQ(Qz_SDK_Code_Convert("gb2312", "utf-8", nullptr, 1, szOutput, 4), -1);
    EXPECT_EQ(Qz_SDK_Code_Convert("gb2312", "utf-8", "a", 1, nullptr, 4), -1);
    EXPECT_STREQ(szOutput, "kept");
}

TEST_F(Charset, NeedsNoInitAndLogsNothingBeyondTheLengths)
{
    VELORAK_Cleanup();
    char szOutput[] = "..beyond";
    EXPECT_EQ(Qz_SDK_Code_Convert("utf-8", "gb2312", "abbeyond", 2, szOutput, 2), 0);
    EXPECT_TRUE(m_oLog.has("CodeConver start inlen:2 inbuf:ab uloutlen:2 \n"));
    EXPECT_TRUE(m_oLog.has("CodeConver end iconvLen:0 outbuf:ab\n"));
}

} // namespace
