#include "base/qrnsdk_func_json.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/bp_log.h"

namespace ns_QrnSDK {
namespace {

const cJSON* findOrLog(const cJSON* pObject, const char* pszName, const char* pszGetter)
{
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszName);
    if (!pItem)
        LOG_ERROR("Get %s. Get item fail, pszItemName : %s", pszGetter, pszName);
    return pItem;
}

// The number that a quoted text begins with (after blanks and a sign), read as the parser reads the same
// text unquoted; 0 when it begins with none.
double leadingNumber(const char* pszText)
{
    while (isspace(static_cast<unsigned char>(*pszText)))
        ++pszText;
    const char* pszNumber = pszText + (*pszText == '+' || *pszText == '-');
    const auto skipDigits = [](const char* psz) {
        while (isdigit(static_cast<unsigned char>(*psz)))
            ++psz;
        return psz;
    };
    const char* pszEnd = skipDigits(pszNumber);
    if (*pszEnd == '.')
        pszEnd = skipDigits(pszEnd + 1);
    if (*pszEnd == 'e' || *pszEnd == 'E') {
        const char* pszExponent = pszEnd + 1 + (pszEnd[1] == '+' || pszEnd[1] == '-');
        if (isdigit(static_cast<unsigned char>(*pszExponent)))
            pszEnd = skipDigits(pszExponent);
    }
    // The parser reads its numbers in the decimal point of the host's locale, and so does this.
    std::string strNumber(pszNumber, pszEnd);
    std::replace(strNumber.begin(), strNumber.end(), '.', *localeconv()->decimal_point);
    const double dValue = strtod(strNumber.c_str(), nullptr);
    return *pszText == '-' ? -dValue : dValue;
}

// A quoted number as the node that the parser makes of the same text unquoted, so that both are read alike.
const cJSON* quotedNumber(const char* pszText, cJSON& stNode)
{
    stNode = cJSON{};
    stNode.type = cJSON_Number;
    cJSON_SetNumberHelper(&stNode, leadingNumber(pszText));
    return &stNode;
}

// The item if it is a number, a quoted number built in stQuoted, or null with a log line.
const cJSON* numberOrLog(const cJSON* pItem, cJSON& stQuoted, const char* pszGetter, const char* pszUnknown)
{
    if (!pItem || cJSON_IsNumber(pItem))
        return pItem;
    if (const char* pszText = cJSON_GetStringValue(pItem))
        return quotedNumber(pszText, stQuoted);
    if (cJSON_IsString(pItem))
        LOG_ERROR("Get %s. Item->valuestring is NULL", pszGetter);
    else
        LOG_ERROR("Get %s. %s json type %d", pszGetter, pszUnknown, pItem->type);
    return nullptr;
}

const cJSON* findNumber(const cJSON* pObject, const char* pszName, cJSON& stQuoted, const char* pszGetter,
                        const char* pszUnknown)
{
    return numberOrLog(findOrLog(pObject, pszName, pszGetter), stQuoted, pszGetter, pszUnknown);
}

const char* findText(const cJSON* pObject, const char* pszName)
{
    const cJSON* pItem = cJSON_GetObjectItem(pObject, pszName);
    if (pItem && !cJSON_IsString(pItem))
        LOG_ERROR("Get Std String. Unknown json type : %d", pItem->type);
    else if (pItem && !pItem->valuestring)
        LOG_ERROR("Get Std String. Item->valuestring is NULL");
    return cJSON_GetStringValue(pItem);
}

int64_t saturate(double dValue)
{
    constexpr double kLimit = 0x1p63;
    if (dValue >= kLimit)
        return INT64_MAX;
    return dValue > -kLimit ? static_cast<int64_t>(dValue) : INT64_MIN;
}

// The low 32 bits of the integral part, as unsigned arithmetic wraps it; 0 for what the parser holds as
// infinite.
uint32_t lowBits(double dValue)
{
    if (!std::isfinite(dValue))
        return 0;
    const double dLow = std::fmod(std::trunc(dValue), 0x1p32); // exact
    return static_cast<uint32_t>(dLow < 0 ? dLow + 0x1p32 : dLow);
}

template <typename Integer>
int narrowUInt(const cJSON* pItem, Integer& value)
{
    if (!pItem)
        return -1;
    value = static_cast<Integer>(CJsonFunc::GetUIntFromJson(pItem));
    return 0;
}

} // namespace

int CJsonFunc::GetStdString(const cJSON* pObject, const char* pszName, std::string& strValue)
{
    const char* pszText = findText(pObject, pszName);
    if (!pszText)
        return -1;
    strValue = pszText;
    return 0;
}

int CJsonFunc::GetString(const cJSON* pObject, const char* pszName, int dwSize, char* pszValue)
{
    const char* pszText = findText(pObject, pszName);
    if (!pszText || dwSize <= 0)
        return -1;
    pszValue[std::string_view(pszText).copy(pszValue, dwSize - 1)] = '\0';
    return 0;
}

int CJsonFunc::GetINT32(const cJSON* pObject, const char* pszName, int32_t& dwValue)
{
    const cJSON* pItem = findOrLog(pObject, pszName, "INT32");
    if (cJSON_IsBool(pItem)) {
        dwValue = cJSON_IsTrue(pItem) ? 1 : 0;
        return 0;
    }
    cJSON stQuoted;
    pItem = numberOrLog(pItem, stQuoted, "INT32", "Unknown");
    if (!pItem)
        return -1;
    dwValue = pItem->valueint; // The parser's, held to the range of an int.
    return 0;
}

int CJsonFunc::GetINT64(const cJSON* pObject, const char* pszName, int64_t& llValue)
{
    cJSON stQuoted;
    const cJSON* pItem = findNumber(pObject, pszName, stQuoted, "INT64", "Unknown");
    if (!pItem)
        return -1;
    llValue = saturate(pItem->valuedouble);
    return 0;
}

int CJsonFunc::GetFloat(const cJSON* pObject, const char* pszName, float& fValue)
{
    cJSON stQuoted;
    const cJSON* pItem = findNumber(pObject, pszName, stQuoted, "Float", "unknown");
    if (!pItem)
        return -1;
    const double dValue = pItem->valuedouble;
    fValue = static_cast<float>(std::fabs(dValue) > FLT_MAX ? std::copysign(HUGE_VAL, dValue) : dValue);
    return 0;
}

int CJsonFunc::GetDouble(const cJSON* pObject, const char* pszName, double& dValue)
{
    cJSON stQuoted;
    const cJSON* pItem = findNumber(pObject, pszName, stQuoted, "Double", "unknown");
    if (!pItem)
        return -1;
    dValue = pItem->valuedouble;
    return 0;
}

int CJsonFunc::GetUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue)
{
    return narrowUInt(cJSON_GetObjectItem(pObject, pszName), udwValue);
}

int CJsonFunc::GetKeepAliveUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue)
{
    return GetUINT32(pObject, pszName, udwValue);
}

int CJsonFunc::GetINT16(const cJSON* pObject, const char* pszName, int16_t& wValue)
{
    return narrowUInt(findOrLog(pObject, pszName, "UINT16"), wValue);
}

int CJsonFunc::GetBool(const cJSON* pObject, const char* pszName, int32_t& bValue)
{
    return narrowUInt(findOrLog(pObject, pszName, "BOOL"), bValue);
}

uint32_t CJsonFunc::GetUIntFromJson(const cJSON* pNode)
{
    if (cJSON_IsTrue(pNode))
        return 1;
    cJSON stQuoted;
    if (const char* pszText = cJSON_GetStringValue(pNode))
        pNode = quotedNumber(pszText, stQuoted);
    if (!cJSON_IsNumber(pNode))
        return 0;
    if (pNode->valuedouble == pNode->valueint) // Nearly every number.
        return static_cast<uint32_t>(pNode->valueint);
    return lowBits(pNode->valuedouble);
}

} // namespace ns_QrnSDK
