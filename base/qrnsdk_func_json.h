#pragma once

#include <cJSON.h>

#include <cstdint>
#include <string>

namespace ns_QrnSDK {

// Reads one member of a JSON object, whatever the case of its name. Each getter returns 0, or -1 with the
// output unchanged. A null object has no members.
class CJsonFunc
{
public:
    // Strings only. A missing member is not logged.
    static int GetStdString(const cJSON* pObject, const char* pszName, std::string& strValue);
    static int GetString(const cJSON* pObject, const char* pszName, int dwSize, char* pszValue);

    // Numbers, and strings read as numbers: a quoted number reads as the same number unquoted. GetINT32 also
    // reads true and false as 1 and 0, since some fields that it fills are flags.
    static int GetINT32(const cJSON* pObject, const char* pszName, int32_t& dwValue);
    static int GetINT64(const cJSON* pObject, const char* pszName, int64_t& llValue);
    static int GetFloat(const cJSON* pObject, const char* pszName, float& fValue);
    static int GetDouble(const cJSON* pObject, const char* pszName, double& dValue);

    // Any type, through GetUIntFromJson. The first two do not log a missing member.
    static int GetUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue);
    static int GetKeepAliveUINT32(const cJSON* pObject, const char* pszName, uint32_t& udwValue);
    static int GetINT16(const cJSON* pObject, const char* pszName, int16_t& wValue);
    static int GetBool(const cJSON* pObject, const char* pszName, int32_t& bValue);

    // The low 32 bits of a number's integral part, a quoted number read as the same number unquoted; true
    // gives 1, and anything else 0.
    static uint32_t GetUIntFromJson(const cJSON* pNode);
};

} // namespace ns_QrnSDK
