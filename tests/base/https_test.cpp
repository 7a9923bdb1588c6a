/*
 * Checks that CHttp::httpPosts verifies both the certificate and the host name of a TLS server.
 * SetUp makes a key and a self-signed certificate, writes the certificate out as the CA file and
 * starts listening on a free port. Each post() then runs the server for one connection in a thread
 * of its own while the client calls it, and returns the client's code. The listener and the TLS
 * context live as long as the fixture, so several posts can follow each other.
 */
#include <arpa/inet.h>
#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <csignal>
#include <thread>

#include "base/handles.h"
#include "base/http.h"
#include "base/sockets.h"
#include "tests/support/fixtures.h"

namespace {

using namespace ns_QrnSDK;

// A TLS server on loopback whose certificate for "localhost" it has signed itself.
class Https : public CSdkTest
{
protected:
    void SetUp() override
    {
        useNewCertificate();
        // Port 0 lets the kernel choose, and getsockname reads the choice back. Listening starts
        // here, not in the server's thread, so a client cannot come too early.
        sockaddr_in stLocal = ipv4Endpoint(INADDR_LOOPBACK, 0);
        socklen_t uSize = sizeof stLocal;
        ASSERT_EQ(bind(m_oListener.get(), reinterpret_cast<sockaddr*>(&stLocal), uSize), 0);
        ASSERT_EQ(listen(m_oListener.get(), 1), 0);
        getsockname(m_oListener.get(), reinterpret_cast<sockaddr*>(&stLocal), &uSize);
        m_wPort = ntohs(stLocal.sin_port);
    }

    int post(const std::string& strHost, const char* pszCaFile)
    {
        std::thread oServer([this] { serveOnce(); });
        std::string strOut;
        const int dwRet =
            CHttp::httpPosts("https://" + strHost + ":" + std::to_string(m_wPort), "", pszCaFile, strOut);
        // Returns only after the server has had its connection, so each call must get as far as
        // connecting.
        oServer.join();
        return dwRet;
    }

    const CTempDir m_oDir;
    const std::string m_strCaFile = m_oDir / "ca.pem";

private:
    void useNewCertificate()
    {
        const COwned<EVP_PKEY, EVP_PKEY_free> pKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
        const COwned<X509, X509_free> pCertificate(X509_new());
        X509_NAME* pName = X509_get_subject_name(pCertificate.get());
        X509_NAME_add_entry_by_txt(pName, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer and subject are the same, which makes the certificate its own CA and the PEM file
        // sufficient to trust it.
        X509_set_issuer_name(pCertificate.get(), pName);
        X509_gmtime_adj(X509_getm_notBefore(pCertificate.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(pCertificate.get()), 3600);
        X509_set_pubkey(pCertificate.get(), pKey.get());
        // The signature covers the fields set above, so it has to come last.
        X509_sign(pCertificate.get(), pKey.get(), EVP_sha256());

        SSL_CTX_use_certificate(m_pContext.get(), pCertificate.get());
        SSL_CTX_use_PrivateKey(m_pContext.get(), pKey.get());
        // The temporary CFile closes at the end of this statement, so the PEM text is on disk
        // before a client reads it.
        PEM_write_X509(CFile(fopen(m_strCaFile.c_str(), "w")).get(), pCertificate.get());
    }

    void serveOnce()
    {
        sigset_t stAll; // OpenSSL writes without MSG_NOSIGNAL, and a client that distrusts us hangs up.
        sigfillset(&stAll);
        // Blocks signals for this thread only. SIGPIPE goes to the thread that wrote, so a write
        // to a closed connection returns an error instead of ending the process.
        pthread_sigmask(SIG_BLOCK, &stAll, nullptr);

        const CDescriptor oPeer(accept(m_oListener.get(), nullptr, nullptr));
        const COwned<SSL, SSL_free> pTls(SSL_new(m_pContext.get()));
        SSL_set_fd(pTls.get(), oPeer.get());
        const std::string strAnswer = sim::success().strBytes;
        char acRequest[4096];
        if (SSL_accept(pTls.get()) == 1 && SSL_read(pTls.get(), acRequest, sizeof acRequest) > 0)
            SSL_write(pTls.get(), strAnswer.data(), static_cast<int>(strAnswer.size()));
    }

    const COwned<SSL_CTX, SSL_CTX_free> m_pContext{SSL_CTX_new(TLS_server_method())};
    const CDescriptor m_oListener{socket(AF_INET, SOCK_STREAM, 0)};
    uint16_t m_wPort = 0;
};

TEST_F(Https, PeerAndHostAreVerifiedWithOrWithoutACaFile)
{
    EXPECT_EQ(post("localhost", m_strCaFile.c_str()), 0);
    // The CA is trusted here, but the certificate names only "localhost", so the host check alone
    // must refuse it.
    EXPECT_EQ(post("127.0.0.1", m_strCaFile.c_str()), CURLE_PEER_FAILED_VERIFICATION);
    // The second is the answer of a machine that has no store at all.
    EXPECT_THAT(post("localhost", nullptr),
                testing::AnyOf(CURLE_PEER_FAILED_VERIFICATION, CURLE_SSL_CACERT_BADFILE));
}

} // namespace
