// Motion JPEG in AVI through libavformat and libavcodec.
#include "platform/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// Encodes RGB pictures as Motion JPEG and writes them to an AVI file. Open sets up muxer, encoder
// and scaler and writes the header; AddFrame converts a picture and passes it to Drain, which
// moves finished packets into the file; Close drains the encoder, writes the trailer and frees
// everything. All of them work on this one state, which a failed Open leaves in place for Close,
// the destructor or the next Open to free.
struct SVideoEncoderState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int width = 0, height = 0, quality = 4;
    // The next frame's timestamp, counted in frames: at 25 frames per second, 50 means two
    // seconds.
    int64_t next = 0;
    // The trailer may only be written after a successful header.
    bool headerWritten = false;
};

CVideoEncoder::CVideoEncoder() = default;

CVideoEncoder::~CVideoEncoder() {
    if (state_) Close();
}

namespace {

// Sends one frame (or nullptr to drain) and writes what comes out.
bool Drain(SVideoEncoderState& s, AVFrame* frame) {
    // After nullptr the encoder takes no more frames, so only Close sends it.
    if (avcodec_send_frame(s.codec, frame) < 0) return false;
    for (;;) {
        const int got = avcodec_receive_packet(s.codec, s.packet);
        // EAGAIN means the encoder wants another frame, EOF that it is empty; both are normal
        // ends.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // The encoder counts in its own time base, while the stream's may have been changed by the
        // muxer when the header was written.
        av_packet_rescale_ts(s.packet, s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        // This call takes over the packet's data and leaves it blank, so the packet can be reused
        // without an unref.
        if (av_interleaved_write_frame(s.format, s.packet) < 0) return false;
    }
}

} // namespace

bool CVideoEncoder::Open(const char* path, int width, int height, int framesPerSecond,
                         int quality) {
    if (state_) Close();
    state_ = std::make_unique<SVideoEncoderState>();
    SVideoEncoderState& s = *state_;
    s.width = width;
    s.height = height;
    s.quality = quality;
    av_log_set_level(AV_LOG_ERROR);
    if (avformat_alloc_output_context2(&s.format, nullptr, "avi", path) < 0 || !s.format) {
        error_ = "no AVI muxer";
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec) {
        error_ = "no Motion JPEG encoder";
        return false;
    }
    s.stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(codec);
    s.codec->width = width;
    s.codec->height = height;
    s.codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    s.codec->time_base = AVRational{1, framesPerSecond};
    s.codec->framerate = AVRational{framesPerSecond, 1};
    // Asks for fixed quality instead of a bit rate. Lower numbers mean finer pictures and larger
    // files.
    s.codec->flags |= AV_CODEC_FLAG_QSCALE;
    s.codec->global_quality = FF_QP2LAMBDA * quality;
    // The encoder reads its flags when it is opened, so this must come before avcodec_open2.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(s.codec, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(s.stream->codecpar, s.codec) < 0) {
        error_ = "the encoder does not start";
        return false;
    }
    s.stream->time_base = s.codec->time_base;
    if (avio_open(&s.format->pb, path, AVIO_FLAG_WRITE) < 0) {
        error_ = std::string(path) + ": cannot be written";
        return false;
    }
    if (avformat_write_header(s.format, nullptr) < 0) {
        error_ = "the AVI header cannot be written";
        return false;
    }
    s.headerWritten = true;
    s.frame = av_frame_alloc();
    // Format and size must be set before av_frame_get_buffer, which works out the planes from
    // them.
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = width;
    s.frame->height = height;
    s.packet = av_packet_alloc();
    if (av_frame_get_buffer(s.frame, 0) < 0) {
        error_ = "out of memory";
        return false;
    }
    // The size stays the same; only the colour format changes. The scaler is made last, so
    // AddFrame can take its presence as proof that Open succeeded.
    s.scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUVJ420P,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
    return s.scaler != nullptr;
}

bool CVideoEncoder::AddFrame(const uint8_t* rgb) {
    if (!state_ || !state_->scaler) return false;
    SVideoEncoderState& s = *state_;
    // The encoder may still hold the previous frame's buffer; this gives the frame its own before
    // it is overwritten.
    if (av_frame_make_writable(s.frame) < 0) return false;
    const uint8_t* source[1] = {rgb};
    // Rows are packed without padding: a width of 640 means 1920 bytes a row.
    const int stride[1] = {3 * s.width};
    sws_scale(s.scaler, source, stride, 0, s.height, s.frame->data, s.frame->linesize);
    s.frame->pts = s.next++;
    s.frame->quality = FF_QP2LAMBDA * s.quality;
    if (!Drain(s, s.frame)) {
        error_ = "a frame cannot be encoded";
        return false;
    }
    return true;
}

bool CVideoEncoder::Close() {
    if (!state_) return false;
    SVideoEncoderState& s = *state_;
    // An error noted earlier makes the answer false, but the file is still finished as far as
    // possible.
    bool ok = error_.empty();
    if (s.headerWritten) {
        // Drain stands left of && so that it runs even when ok is already false. It must precede
        // the trailer, or the last packets would come too late.
        ok = Drain(s, nullptr) && ok;
        ok = av_write_trailer(s.format) == 0 && ok;
    }
    // The file is closed after the trailer and before the format context that holds its handle is
    // freed. The free calls accept null, so a half-opened state passes through here too.
    if (s.format && s.format->pb) avio_closep(&s.format->pb);
    sws_freeContext(s.scaler);
    av_frame_free(&s.frame);
    av_packet_free(&s.packet);
    avcodec_free_context(&s.codec);
    avformat_free_context(s.format);
    state_.reset();
    return ok;
}
