#include "tests/fuzz/scripted_device.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <cerrno>
#include <vector>

#include "base/handles.h"
#include "tests/fuzz/fuzz.h"

using ns_QrnSDK::CDescriptor;

namespace {

std::string_view s_svScript;
std::string_view s_svUnsent;

// The device's ends stay open until the transfer is over, so that libcurl can send its request.
curl_socket_t openAnswered(void* plstDeviceEnds, curlsocktype, curl_sockaddr*)
{
    constexpr size_t kMaxRedirections = 2;
    auto& lstDeviceEnds = *static_cast<std::vector<CDescriptor>*>(plstDeviceEnds);
    if (lstDeviceEnds.size() > kMaxRedirections)
        return CURL_SOCKET_BAD;

    int afd[2];
    expect(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, afd) == 0, "a socket pair");
    lstDeviceEnds.emplace_back(afd[1]);
    if (s_svUnsent.empty())
        s_svUnsent = s_svScript;
    const std::string_view svReply = takeUntil(s_svUnsent, "\n--\n");
    send(afd[1], svReply.data(), svReply.size(), MSG_NOSIGNAL);
    shutdown(afd[1], SHUT_WR);
    return afd[0];
}

} // namespace

void scriptReplies(std::string_view svReplies)
{
    s_svScript = s_svUnsent = svReplies;
}

extern "C" CURLcode __real_curl_easy_perform(CURL* pHandle);

// The linker's --wrap sends the library's calls here.
extern "C" CURLcode __wrap_curl_easy_perform(CURL* pHandle)
{
    std::vector<CDescriptor> lstDeviceEnds;
    curl_easy_setopt(pHandle, CURLOPT_OPENSOCKETFUNCTION, openAnswered);
    curl_easy_setopt(pHandle, CURLOPT_OPENSOCKETDATA, &lstDeviceEnds);
    // With these no name is resolved and no proxy used, wherever a reply redirects to.
    curl_easy_setopt(pHandle, CURLOPT_UNIX_SOCKET_PATH, "unused");
    curl_easy_setopt(pHandle, CURLOPT_PROTOCOLS_STR, "http");
    return __real_curl_easy_perform(pHandle);
}

// In place of the C library's, for the whole process: libcurl's socket is connected already, and the one with
// which a login learns the local address must get nowhere.
extern "C" int connect(int, const sockaddr* pstPeer, socklen_t)
{
    errno = ENETUNREACH;
    return pstPeer->sa_family == AF_UNIX ? 0 : -1;
}
