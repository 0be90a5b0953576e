// A second process for the key store tests: it opens the stored pairs of the data folder that
// ELEMENTS_DATA_DIR names, as a later run of the game would.
//   encrypt <name> <text>             prints the cipher text
//   decrypt <name> <cipher> <default> prints the decrypted text, or the default
#include "game/utils/crypto/Rsa.hpp"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "encrypt" && argc == 4) {
            std::cout << Tessivar::Utils::Encrypt(std::string(argv[3]), argv[2]);
            return 0;
        }
        if (command == "decrypt" && argc == 5) {
            std::cout << Tessivar::Utils::Decrypt(argv[3], argv[2], std::string(argv[4]));
            return 0;
        }
        std::cerr << "usage: encrypt <name> <text> | decrypt <name> <cipher> <default>\n";
        return 64;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
