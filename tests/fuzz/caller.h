#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "VELORAKSDK.h"
#include "core/context_lease.h"
#include "tests/fuzz/scripted_device.h"

// Calls operations on a fresh device, which answers each of them from the start of the same script.
//
// Arguments are made up from the parameters' types. A number is 1. A record is zero at first and alone in a
// heap block of its exact size, as is each array that it points to. There is one record of each type, so a
// setter that is called after its getter sends back what the device said, counts and all.
class CCaller
{
public:
    explicit CCaller(std::string_view svScript) : m_svScript(svScript)
    {
        m_oLogin.m_dwVersionType = VELORAK_VERTYPE_QMTR_G3301;
        m_pDevice->setLoginInfo(m_oLogin);
        ns_QrnSDK::sdkContext().addDevice(*m_pDevice);
    }
    ~CCaller() { ns_QrnSDK::sdkContext().takeDevice(m_pDevice.get()); }

    // Each is an exported function, a member of a module, or a function of this caller that makes its own
    // call.
    template <typename... Operations>
    void operator()(Operations... operations)
    {
        ((scriptReplies(m_svScript), call(operations)), ...);
    }

    ns_QrnSDK::CVELORAKice* device() const { return m_pDevice.get(); }
    const CLoginInfo& login() const { return m_oLogin; }

    template <typename Module>
    std::unique_ptr<Module> module()
    {
        auto pModule = std::make_unique<Module>();
        pModule->setLoginInfo(m_oLogin);
        pModule->setNonceInfo(&m_oNonceCache);
        return pModule;
    }

    template <typename Item>
    Item* array(size_t uCount)
    {
        const std::shared_ptr<Item[]> pItems(new Item[uCount]());
        m_lstBlocks.push_back(pItems);
        return pItems.get();
    }

    template <typename Record>
    Record* record()
    {
        static_assert(!std::is_same_v<Record, char>, "the type does not tell the size of a text buffer");
        void*& pRecord = m_mapRecords[typeid(Record)];
        if (!pRecord)
            pRecord = array<Record>(1);
        return static_cast<Record*>(pRecord);
    }

private:
    template <typename Param>
    Param argument()
    {
        if constexpr (std::is_same_v<Param, void*>)
            return device();
        else if constexpr (std::is_same_v<Param, const char*>)
            return "AB1";
        else if constexpr (std::is_pointer_v<Param>)
            return record<std::remove_const_t<std::remove_pointer_t<Param>>>();
        else if constexpr (std::is_reference_v<Param>)
            return *record<std::decay_t<Param>>();
        else
            return 1;
    }

    template <typename... Params>
    void call(int (*pfnOperation)(Params...))
    {
        pfnOperation(argument<Params>()...);
    }
    template <typename Module, typename... Params>
    void call(int (Module::*pfnOperation)(Params...))
    {
        (*module<Module>().*pfnOperation)(argument<Params>()...);
    }
    void call(void (*pfnOwnCall)(CCaller&)) { pfnOwnCall(*this); }

    std::string_view m_svScript;
    CLoginInfo m_oLogin{"127.0.0.1", 80, "admin", "secret", VELORAK_LOGIN_PROTO_LAPI};
    ns_QrnSDK::CDeviceRef m_pDevice = ns_QrnSDK::CVELORAKice::CreateDevice(VELORAK_LOGIN_PROTO_LAPI, 0);
    ns_QrnSDK::CNonceCache m_oNonceCache;
    std::vector<std::shared_ptr<void>> m_lstBlocks;
    std::map<std::type_index, void*> m_mapRecords;
};
