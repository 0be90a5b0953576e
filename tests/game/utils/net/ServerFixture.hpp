#pragma once

#include "engine/core/Log.hpp"
#include "game/utils/web/TrustedCertificates.hpp"
#include "tests/fixtures/servers/HttpTestServer.hpp"
#include "tests/fixtures/servers/TestCertificates.hpp"

#include <gtest/gtest.h>

namespace Tessivar::TestServers {

/// What a test against one loopback `Server` needs: the client trusts the shared test authority, the
/// server runs with the given transport, and the log is captured, all for as long as the test runs.
template <class Server> class ServerFixture {
protected:
    explicit ServerFixture(Transport transport = Transport::Plain) : server(transport) {}

    Utils::ScopedTrustedCertificates trust{TestCertificates::Shared().CaFile()};
    Server server;
    Engine::CaptureLog log;
};

/// A `ServerFixture` whose server talks over the test's parameter.
template <class Server>
class TransportTest : public ::testing::TestWithParam<Transport>, public ServerFixture<Server> {
protected:
    TransportTest() : ServerFixture<Server>(GetParam()) {}
};

} // namespace Tessivar::TestServers
