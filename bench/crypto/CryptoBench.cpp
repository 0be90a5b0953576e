// The utility library's hashing and encryption against OpenSSL called directly for the same job on the same
// data: the ratio of each pair is what the library's layer costs.
#include "bench/crypto/DirectOpenSsl.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/crypto/Crypto.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <openssl/pem.h>
#include <string>

namespace {

using namespace Tessivar;

// 32 ASCII characters: AES-256 for both sides.
const std::string AesKey = "0123456789abcdefghijklmnopqrstuv";
const std::string RsaKeyName = "bench";
// The most one RSA block of a 1024-bit pair holds.
constexpr int RsaPlainSize = 86;

std::string TextOf(std::size_t size) {
    std::string text(size, ' ');
    std::uint32_t random = 7;
    for (char& c : text) {
        random = random * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (random >> 24) % 26);
    }
    return text;
}

/// The stored RSA pair of the library, in a data folder of its own, and the same pair as an OpenSSL key.
class RsaKeys {
public:
    RsaKeys() {
        const auto pem = Utils::OpenRsaKeyPair(RsaKeyName)->ToPem();
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(pem.Data(), static_cast<int>(pem.Size())), BIO_free);
        key.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    }
    EVP_PKEY* Key() const { return key.get(); }

private:
    Engine::ScopedDataFolder data;
    struct Free {
        void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    };
    std::unique_ptr<EVP_PKEY, Free> key;
};

void Md5Utils(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    if (Utils::Md5(text) != Bench::Direct::Md5Hex(text))
        state.SkipWithError("the two digests differ");
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::Md5(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Md5Direct(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench::Direct::Md5Hex(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

/// Each side must read what the other writes, or they are not doing the same job.
bool AesSidesAgree(const std::string& text) {
    return Utils::DecryptAes(Bench::Direct::EncryptAes256(text, AesKey), AesKey, std::string()) == text &&
           Bench::Direct::DecryptAes256(Utils::EncryptAes(text, AesKey), AesKey) == text;
}

void EncryptAesUtils(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    if (!AesSidesAgree(text))
        state.SkipWithError("the two AES sides do not read each other");
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::EncryptAes(text, AesKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncryptAesDirect(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench::Direct::EncryptAes256(text, AesKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecryptAesUtils(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    const std::string cipher = Utils::EncryptAes(text, AesKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::DecryptAes(cipher, AesKey, std::string()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecryptAesDirect(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)));
    const std::string cipher = Utils::EncryptAes(text, AesKey);
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench::Direct::DecryptAes256(cipher, AesKey));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncryptRsaUtils(benchmark::State& state) {
    Engine::CaptureLog quiet;
    RsaKeys keys;
    const std::string text = TextOf(RsaPlainSize);
    if (Bench::Direct::DecryptRsa(Utils::Encrypt(text, RsaKeyName), *keys.Key()) != text ||
        Utils::Decrypt(Bench::Direct::EncryptRsa(text, *keys.Key()), RsaKeyName, std::string()) != text)
        state.SkipWithError("the two RSA sides do not read each other");
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::Encrypt(text, RsaKeyName));
}

void EncryptRsaDirect(benchmark::State& state) {
    RsaKeys keys;
    const std::string text = TextOf(RsaPlainSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench::Direct::EncryptRsa(text, *keys.Key()));
}

/// The library's pair already open: what Encrypt costs without its look-up in the key store.
void EncryptRsaOpenPair(benchmark::State& state) {
    RsaKeys keys;
    const auto pair = Utils::OpenRsaKeyPair(RsaKeyName);
    const std::string text = TextOf(RsaPlainSize);
    const std::span plain(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(pair->Encrypt(plain));
}

void DecryptRsaUtils(benchmark::State& state) {
    RsaKeys keys;
    const std::string cipher = Utils::Encrypt(TextOf(RsaPlainSize), RsaKeyName);
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::Decrypt(cipher, RsaKeyName, std::string()));
}

void DecryptRsaDirect(benchmark::State& state) {
    RsaKeys keys;
    const std::string cipher = Utils::Encrypt(TextOf(RsaPlainSize), RsaKeyName);
    for (auto _ : state)
        benchmark::DoNotOptimize(Bench::Direct::DecryptRsa(cipher, *keys.Key()));
}

constexpr int KiB = 1024;

BENCHMARK(Md5Utils)->Name("Md5/Utils")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(Md5Direct)->Name("Md5/OpenSSL")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(EncryptAesUtils)->Name("EncryptAes/Utils")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(EncryptAesDirect)->Name("EncryptAes/OpenSSL")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(DecryptAesUtils)->Name("DecryptAes/Utils")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(DecryptAesDirect)->Name("DecryptAes/OpenSSL")->Arg(KiB)->Arg(64 * KiB);
BENCHMARK(EncryptRsaUtils)->Name("EncryptRsa/Utils")->Unit(benchmark::kMicrosecond);
BENCHMARK(EncryptRsaOpenPair)->Name("EncryptRsa/UtilsPairOpen")->Unit(benchmark::kMicrosecond);
BENCHMARK(EncryptRsaDirect)->Name("EncryptRsa/OpenSSL")->Unit(benchmark::kMicrosecond);
BENCHMARK(DecryptRsaUtils)->Name("DecryptRsa/Utils")->Unit(benchmark::kMicrosecond);
BENCHMARK(DecryptRsaDirect)->Name("DecryptRsa/OpenSSL")->Unit(benchmark::kMicrosecond);

} // namespace
