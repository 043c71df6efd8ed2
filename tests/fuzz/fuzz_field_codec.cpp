// Field values from any JSON text, read into fields of every kind the loader knows; a value
// that does not fit is a FieldError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/field_codec.hpp"

namespace {

// A small record with a number of each kind and a text, so the reading of named fields is
// exercised alone and inside a vector.
struct Tuning {
    float gain = 0.f;
    int steps = 0;
    std::string label;
    static void describe(eng::RecordFields<Tuning>& r) {
        r.field("gain", &Tuning::gain);
        r.field("steps", &Tuning::steps);
        r.field("label", &Tuning::label);
    }
};

// References name nothing here: the codecs must report that, not follow it.
class NothingToFind : public eng::ReadContext {
    // Each lookup throws FieldError, the one exception readAs accepts, so a well-formed reference
    // ends as an ordinary refusal.
    eng::GameObject& findObject(std::string_view path) override { throw eng::FieldError("no object at " + std::string(path)); }
    eng::TemplateRef loadTemplate(std::string_view path) override { throw eng::FieldError("no template " + std::string(path)); }
    eng::AudioClipRef loadClip(std::string_view path) override { throw eng::FieldError("no sound " + std::string(path)); }
    eng::SpriteRef loadSprite(std::string_view path) override { throw eng::FieldError("no picture " + std::string(path)); }
};

// Reads into a fresh field and writes it back only if the read succeeded, so write() meets just
// the values read() let through. Any exception other than FieldError escapes and stops the fuzzer.
template <class T> void readAs(const nlohmann::json& value, eng::ReadContext& context) {
    T field{};
    try {
        eng::FieldCodec<T>::read(value, field, context);
        (void)eng::FieldCodec<T>::write(field);
    } catch (const eng::FieldError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With exceptions switched off, malformed JSON comes back as a discarded value and is skipped;
    // the codecs see only text that parsed.
    const auto value = nlohmann::json::parse(data, data + size, nullptr, false);
    if (value.is_discarded()) return 0;
    // One context serves all reads, as it keeps no state between them.
    NothingToFind context;
    readAs<bool>(value, context);
    readAs<int>(value, context);
    readAs<unsigned>(value, context);
    readAs<float>(value, context);
    readAs<double>(value, context);
    readAs<std::string>(value, context);
    readAs<eng::Vec3>(value, context);
    readAs<eng::Curve>(value, context);
    readAs<Tuning>(value, context);
    readAs<std::vector<Tuning>>(value, context);
    readAs<std::vector<int>>(value, context);
    readAs<eng::ObjectRef>(value, context);
    readAs<eng::TemplateRef>(value, context);
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The unary plus turns each lambda into a plain function pointer. Without it the three
        // would have different types and could not share one list.
        for (auto parse : {+[](const std::string& s) { (void)eng::ArgCodec<int>::parse(s); },
                           +[](const std::string& s) { (void)eng::ArgCodec<float>::parse(s); },
                           +[](const std::string& s) { (void)eng::ArgCodec<bool>::parse(s); }}) {
            // The try stands inside the loop, so text refused as an int is still tried as a float
            // and a bool.
            try {
                parse(text);
            } catch (const eng::FieldError&) {
            }
        }
    }
    return 0;
}
