#pragma once

#include <string>

// A self-signed certificate for 127.0.0.1 and localhost, made once per test run with the openssl
// command, as an operator would make one for a staging server.
class TestCertificate {
public:
    static const TestCertificate& Get();

    std::string certFile;
    std::string keyFile;
};
