/*
 * Checks the getters of CJsonFunc and the writing of records by writeMembers. The numeric tests go
 * through read(), which wraps one JSON value in an object, calls a getter and turns its result
 * into an optional. A failed getter must leave its output alone, because callers keep the value
 * they had. The tables show where the getters differ: some clamp a number that is out of range and
 * others wrap it.
 */
#include "base/json.h"

#include <cmath>
#include <sstream>

#include "tests/support/helpers.h"

namespace {

using namespace ns_QrnSDK;

// Nothing when the getter fails, which must leave its output alone.
template <typename Value>
std::optional<Value> read(int (*pfnGet)(const cJSON*, const char*, Value&), const std::string& strJson)
{
    // The key is written "KEY" and looked up as "Key", so the lookup must ignore case. The member
    // ahead of it would give 1 if the first one were taken.
    const CJson oObject = CJson::parse(R"({"other":1,"KEY":)" + strJson + "}");
    Value value = 77;
    if (pfnGet(oObject.get(), "Key", value) == 0)
        return value;
    EXPECT_EQ(value, 77);
    return std::nullopt;
}

TEST(Json, IntegersByTypeAndRange)
{
    const CLogCapture oLog;
    const struct
    {
        const char* pszJson;
        std::optional<int32_t> int32;
        std::optional<int64_t> int64;
        // Not optional, unlike the two above: GetUINT32 succeeds even for null and arrays, and
        // gives 0. It wraps where GetINT32 clamps: 4294967298 is 2^32 + 2 and gives 2.
        uint32_t udwUInt32;
    } astCases[] = {
        {"12", 12, 12, 12},
        {"1.9", 1, 1, 1},
        {"-1", -1, -1, 4294967295},
        {"4294967298", INT32_MAX, 4294967298, 2},
        {"1e300", INT32_MAX, INT64_MAX, 0},
        {"1e15", INT32_MAX, 1000000000000000, 2764472320},
        {"-1e999", INT32_MIN, INT64_MIN, 0},
        {R"("123abc")", 123, 123, 123},
        {R"(" -1")", -1, -1, 4294967295},
        {R"("abc")", 0, 0, 0},
        {R"("9007199254740993")", INT32_MAX, 9007199254740992, 0},
        {"true", 1, {}, 1},
        {"false", 0, {}, 0},
        {"null", {}, {}, 0},
        {"[5]", {}, {}, 0},
    };
    for (const auto& stCase : astCases) {
        SCOPED_TRACE(stCase.pszJson);
        EXPECT_EQ(read(CJsonFunc::GetINT32, stCase.pszJson), stCase.int32);
        EXPECT_EQ(read(CJsonFunc::GetINT64, stCase.pszJson), stCase.int64);
        EXPECT_EQ(read(CJsonFunc::GetUINT32, stCase.pszJson), stCase.udwUInt32);
        EXPECT_EQ(read(CJsonFunc::GetBool, stCase.pszJson), static_cast<int32_t>(stCase.udwUInt32));
        // These getters match the unsigned result cut to their width. For 1e15 it is 2764472320,
        // or 0xA4C68000, whose low half 0x8000 is -32768.
        EXPECT_EQ(read(CJsonFunc::GetINT16, stCase.pszJson), static_cast<int16_t>(stCase.udwUInt32));
    }
}

// A device may quote any number: the quoted text reads as the same number unquoted, in every getter.
TEST(Json, QuotedNumberReadsAsTheSameNumberUnquoted)
{
    const CLogCapture oLog;
    // The numbers lie at and just past the 32-bit limits, and go on to ones that overflow a
    // double, vanish to zero or need more than its 53 bits.
    std::istringstream oNumbers("0 7 -1 1.9 -1.5 1e3 2147483647 2147483648 -2147483649 4294967295 4294967296 "
                                "4294967298 1e10 1E+2 2.5e-1 1e300 -1e999 1e-999 9007199254740993");
    for (std::string strNumber; oNumbers >> strNumber;) {
        SCOPED_TRACE(strNumber);
        const std::string strQuoted = '"' + strNumber + '"';
        EXPECT_EQ(read(CJsonFunc::GetINT32, strQuoted), read(CJsonFunc::GetINT32, strNumber));
        EXPECT_EQ(read(CJsonFunc::GetINT64, strQuoted), read(CJsonFunc::GetINT64, strNumber));
        EXPECT_EQ(read(CJsonFunc::GetUINT32, strQuoted), read(CJsonFunc::GetUINT32, strNumber));
        EXPECT_EQ(read(CJsonFunc::GetBool, strQuoted), read(CJsonFunc::GetBool, strNumber));
        EXPECT_EQ(read(CJsonFunc::GetDouble, strQuoted), read(CJsonFunc::GetDouble, strNumber));
    }
}

TEST(Json, RealsByTypeAndRange)
{
    const CLogCapture oLog;
    EXPECT_EQ(read(CJsonFunc::GetDouble, R"("2.5x")"), 2.5);
    EXPECT_EQ(read(CJsonFunc::GetDouble, "null"), std::nullopt);
    EXPECT_EQ(read(CJsonFunc::GetFloat, "0.25"), 0.25F);
    // Too large for a float, so it becomes negative infinity instead of failing.
    EXPECT_EQ(read(CJsonFunc::GetFloat, "-1e300"), -HUGE_VALF);
}

TEST(Json, TextIsCutToItsFieldAndAMissLeavesTheField)
{
    const CLogCapture oLog;
    const CJson oObject = CJson::parse(R"({"Text":"ABCDEFGHIJ","Number":5})");
    char szField[8] = "old";
    uint32_t udwField = 7;
    EXPECT_EQ(CJsonFunc::GetString(oObject.get(), "Missing", sizeof szField, szField), -1);
    EXPECT_EQ(CJsonFunc::GetUINT32(nullptr, "Number", udwField), -1);
    // An absent member or object is an ordinary miss and is not logged; a member of the wrong
    // type, below, is.
    EXPECT_EQ(oLog.text(), "");

    EXPECT_EQ(CJsonFunc::GetString(oObject.get(), "Number", sizeof szField, szField), -1);
    EXPECT_TRUE(oLog.has("Get Std String. Unknown json type : 8"));
    EXPECT_STREQ(szField, "old");
    EXPECT_EQ(udwField, 7U);

    EXPECT_EQ(CJsonFunc::GetString(oObject.get(), "Text", sizeof szField, szField), 0);
    // Seven characters and the terminator fill the field of eight.
    EXPECT_STREQ(szField, "ABCDEFG");
}

TEST(Json, RecordIsWrittenWithExactNumbersAndNoTextPastAField)
{
    const struct
    {
        char szFull[2];
        char szNext[2];
        // szFull has no terminator and szNext follows it directly, so reading on would add the
        // "z". The time is 2^53 + 1, which a double cannot hold, so it must be written from the
        // integer.
        int64_t llTime;
    } stRecord = {{'a', '"'}, "z", 9007199254740993};
    const auto members = [](auto& oMember, auto& stFields) {
        oMember("Full", stFields.szFull);
        oMember("Time", stFields.llTime);
    };
    EXPECT_EQ(writeMembers(stRecord, members).compact(), R"({"Full":"a\"","Time":9007199254740993})");
}

} // namespace
