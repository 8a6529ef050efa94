/*
 * Makes the key and certificate on the first Get and hands every caller the same object
 * afterwards.
 */
#include "support/TestCertificate.h"

#include <cstdlib>
#include <stdexcept>

#include "support/ScratchDir.h"

const TestCertificate& TestCertificate::Get() {
    // Static, so the files last until the program ends. A failed openssl run throws, and the next
    // Get tries again.
    static ScratchDir dir;
    static const TestCertificate certificate = [] {
        TestCertificate made{dir.File("cert.pem"), dir.File("key.pem")};
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
            " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
            " -keyout '" +
            made.keyFile + "' -out '" + made.certFile + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
        return made;
    }();
    return certificate;
}
