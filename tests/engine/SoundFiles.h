/*
 * Builds WAV and Ogg Vorbis files in memory and checks that an audio backend reads them. Wav
 * assembles the chunks by hand from a WavSpec, and Ogg runs a tone through the Vorbis encoder.
 * ClipCases pairs such files with their expected lengths, and ExpectClipsReadAsMade writes them to
 * a scratch folder, loads each through the eng::Audio it is given, and then tries files that must
 * be refused.
 */
#pragma once

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/ScratchDir.h"

// Sound files made in code, and the cases every audio backend must read alike.

inline void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes are dropped, which is what
    // lets negative samples be written in 2 or 3 bytes.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The defaults describe 0.1 s of mono 16-bit sound, and a case names just the fields it changes.
// With floats set, bits must be 32, because Wav then writes 4 bytes for each sample.
struct WavSpec {
    int rate = 8000;
    int channels = 1;
    int bits = 16;
    int frames = 800;
    bool floats = false;           // IEEE float samples instead of integers
    bool extensible = false;       // the format chunk in its extensible form
    const char* chunkBefore = "";  // a chunk of this text before the data, padded when odd
    int bytesCut = 0;              // bytes of the data the file lacks, though its chunk counts them
};

// A WAV file of a quiet tone.
inline std::string Wav(const WavSpec& spec) {
    // Bytes in one frame across all channels: 2 channels of 24 bits give 6.
    const int blockAlign = spec.channels * spec.bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(spec.frames * blockAlign);
    std::string format;
    const int encoding = spec.floats ? 3 : 1;
    // In the extensible form this tag says only that the real encoding, 1 for integers or 3 for
    // floats, follows further down in the sub-format.
    PutLittleEndian(format, spec.extensible ? 0xFFFE : encoding, 2);
    PutLittleEndian(format, spec.channels, 2);
    PutLittleEndian(format, spec.rate, 4);
    PutLittleEndian(format, spec.rate * blockAlign, 4);
    PutLittleEndian(format, blockAlign, 2);
    PutLittleEndian(format, spec.bits, 2);
    if (spec.extensible) {
        // The size of what follows in this chunk: 2 bytes of valid bits, 4 of speaker mask and 16
        // of sub-format.
        PutLittleEndian(format, 22, 2);
        PutLittleEndian(format, spec.bits, 2);
        // The speaker mask: 4 is front centre for mono, 3 is front left and right together.
        PutLittleEndian(format, spec.channels == 1 ? 4 : 3, 4);
        PutLittleEndian(format, encoding, 2);
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end.
        format += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVEfmt ";
    PutLittleEndian(body, static_cast<uint32_t>(format.size()), 4);
    body += format;
    if (const std::string chunk = spec.chunkBefore; !chunk.empty()) {
        body += "LIST";
        PutLittleEndian(body, static_cast<uint32_t>(chunk.size()), 4);
        body += chunk;
        // RIFF chunks start on even offsets, but the padding is not counted in the size: "INFOx"
        // is recorded as 5 bytes and takes up 6.
        if (chunk.size() % 2 == 1) body += '\0';
    }
    body += "data";
    PutLittleEndian(body, dataBytes, 4);
    for (int i = 0; i < spec.frames * spec.channels; ++i) {
        const double sample = 0.1 * std::sin(i * 0.05);
        if (spec.floats) {
            const float value = static_cast<float>(sample);
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            PutLittleEndian(body, bits, 4);
        } else if (spec.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, unlike the wider signed ones, so
            // a peak of 0.1 becomes 140.
            PutLittleEndian(body, static_cast<uint32_t>(128 + sample * 127), 1);
        } else {
            // Scales to the largest positive value of the width: at 16 bits a peak of 0.1 becomes
            // 3276.
            const auto value = static_cast<int32_t>(sample * ((1u << (spec.bits - 1)) - 1));
            PutLittleEndian(body, static_cast<uint32_t>(value), spec.bits / 8);
        }
    }
    // Cut after the data chunk's size was written, so that chunk claims more than is there, while
    // the RIFF size below is that of the shortened body.
    body.resize(body.size() - static_cast<size_t>(spec.bytesCut));
    std::string out = "RIFF";
    PutLittleEndian(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}

inline std::string Wav(int rate, int channels, int bits, int frames) {
    return Wav(WavSpec{.rate = rate, .channels = channels, .bits = bits, .frames = frames});
}

// An Ogg Vorbis file of a quiet mono tone, encoded here so no asset is needed.
inline std::string Ogg(int rate, int frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_page page;
    const auto appendPage = [&] {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // The three headers are flushed onto pages of their own, because Vorbis audio has to begin on
    // a fresh page.
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage();

    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) buffer[0][i] = 0.1f * std::sin(i * 0.05f);
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero marks the end of the stream, which lets the encoder give out its last
    // blocks.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        // Pages are taken out here as they fill; the flush after the outer loop writes the partly
        // filled last one.
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) appendPage();
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage();

    // The block and the encoder state are cleared before the info they were set up from.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

struct ClipCase {
    const char* name;
    std::string bytes;
    double seconds;
};

// Lengths are frames over rate. For the cut file, 8000 bytes less 1601 leave 6399, which is 3199
// whole 2-byte frames and one stray byte that must not count.
inline std::vector<ClipCase> ClipCases() {
    return {
        {"mono 16-bit 8 kHz", Wav(8000, 1, 16, 4000), 0.5},
        {"stereo 16-bit 22 kHz", Wav(22050, 2, 16, 5513), 5513 / 22050.0},
        {"mono 8-bit 44 kHz", Wav(44100, 1, 8, 66150), 1.5},
        {"stereo 24-bit 8 kHz", Wav(8000, 2, 24, 2000), 0.25},
        {"float 32-bit 8 kHz", Wav(WavSpec{.bits = 32, .frames = 4000, .floats = true}), 0.5},
        {"extensible 16-bit", Wav(WavSpec{.frames = 2000, .extensible = true}), 0.25},
        {"odd chunk before the data", Wav(WavSpec{.frames = 1600, .chunkBefore = "INFOx"}), 0.2},
        {"data cut short", Wav(WavSpec{.frames = 4000, .bytesCut = 1601}), 3199 / 8000.0},
        {"ogg vorbis mono 22 kHz", Ogg(22050, 11025), 0.5},
    };
}

// Every case reads as a clip of its length, and every unreadable file as none.
inline void ExpectClipsReadAsMade(eng::Audio& audio) {
    ScratchDir dir;
    for (const auto& c : ClipCases()) {
        SCOPED_TRACE(c.name);
        // The extension names no format, so a backend has to recognise the file by its contents.
        const std::string file = dir.File(std::string(c.name) + ".sound");
        WriteFile(file, c.bytes);
        const auto clip = audio.LoadClip(file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Path(), file);
        // The mixer resamples to its own rate, which may round the last frame.
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-3);
    }
    // Its first 20 bytes, used below, end right after the format chunk's size, before any of the
    // format itself.
    const std::string wav = Wav(8000, 1, 16, 4000);
    const struct {
        const char* name;
        std::optional<std::string> bytes;
    } kUnreadable[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not a sound", std::string(4000, 'q')},
        {"cut-off header", wav.substr(0, 20)},
        {"damaged ogg", "OggS" + std::string(500, '\0')},
    };
    for (const auto& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(c.name);
        // Without bytes no file is written, which keeps "missing" apart from "empty".
        if (c.bytes) WriteFile(file, *c.bytes);
        EXPECT_EQ(audio.LoadClip(file), nullptr);
    }
}
