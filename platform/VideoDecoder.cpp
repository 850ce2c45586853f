// Video decoding on FFmpeg: finding frame n, decoding it and scaling it into the game's picture.
#include "platform/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

struct SVideoDecoderState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    AVRational frameDuration{1, 1}; // seconds per frame
    int64_t startTime = 0;
    // The frame that decoding on from here delivers; -1 when unknown.
    int nextIndex = 0;
    bool inputEnded = false;

    ~SVideoDecoderState() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    int IndexOf(int64_t timestamp) const {
        return static_cast<int>(av_rescale_q(timestamp - startTime, timeBase, frameDuration));
    }

    int64_t TimestampOf(int index) const {
        return startTime + av_rescale_q(index, frameDuration, timeBase);
    }

    bool Seek(int index) {
        const int64_t timestamp = TimestampOf(index);
        if (av_seek_frame(format, stream, timestamp, AVSEEK_FLAG_BACKWARD) < 0 &&
            av_seek_frame(format, stream, timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
            return false;
        avcodec_flush_buffers(codec);
        inputEnded = false;
        nextIndex = -1;
        return true;
    }

    // Feeds the decoder one packet of the stream, or the end of the input.
    bool Feed() {
        if (inputEnded) return false;
        while (true) {
            if (av_read_frame(format, packet) < 0) {
                inputEnded = true;
                avcodec_send_packet(codec, nullptr);
                return true;
            }
            const bool ours = packet->stream_index == stream;
            // A damaged packet is skipped: the frames around it still play.
            if (ours) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (ours) return true;
        }
    }

    bool Scale(uint8_t* picture, int size) {
        if (frame->width > CVideoDecoder::kMaxFrameSide ||
            frame->height > CVideoDecoder::kMaxFrameSide)
            return false;
        scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), size, size,
                                      AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        // Bottom row first: the rows are written from the end of the picture backwards.
        const int rowBytes = size * 4;
        uint8_t* rows[4] = {picture + static_cast<size_t>(size - 1) * rowBytes, nullptr, nullptr,
                            nullptr};
        const int strides[4] = {-rowBytes, 0, 0, 0};
        return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, rows, strides) > 0;
    }
};

CVideoDecoder::CVideoDecoder() = default;
CVideoDecoder::~CVideoDecoder() = default;

bool CVideoDecoder::CanDecode() const {
    return state_ && state_->codec;
}

EVideoOpen CVideoDecoder::Open(const char* path) {
    Close();
    // The game logs what went wrong itself: a damaged video must not flood
    // the terminal with the decoder's own complaints, frame after frame.
    av_log_set_level(AV_LOG_QUIET);
    state_ = std::make_unique<SVideoDecoderState>();
    SVideoDecoderState& s = *state_;
    // Read as an AVI from a plain file and nothing else: with detection, a
    // playlist saved under the video's name would have FFmpeg open whatever
    // files or addresses it lists, inside the data folder or not.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&s.format, path, av_find_input_format("avi"), &options);
    av_dict_free(&options);
    if (opened < 0) {
        Close();
        return EVideoOpen::NoStream;
    }
    // Looking for the streams' details decodes frames: one too large for a
    // game frame's time is refused on the header's word first.
    for (unsigned i = 0; i < s.format->nb_streams; ++i) {
        const AVCodecParameters* header = s.format->streams[i]->codecpar;
        if (header->codec_type == AVMEDIA_TYPE_VIDEO &&
            (header->width > kMaxFrameSide || header->height > kMaxFrameSide)) {
            Close();
            return EVideoOpen::NoStream;
        }
    }
    avformat_find_stream_info(s.format, nullptr);
    for (unsigned i = 0; i < s.format->nb_streams && s.stream < 0; ++i)
        if (s.format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            s.stream = static_cast<int>(i);
    if (s.stream < 0) {
        Close();
        return EVideoOpen::NoStream;
    }
    AVStream* stream = s.format->streams[s.stream];
    s.timeBase = stream->time_base;
    AVRational rate = av_guess_frame_rate(s.format, stream, nullptr);
    if (rate.num <= 0 || rate.den <= 0) rate = av_inv_q(stream->time_base);
    s.frameDuration = av_inv_q(rate);
    s.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    width_ = stream->codecpar->width;
    height_ = stream->codecpar->height;
    // The stream's details may have found another size than the header's.
    if (width_ > kMaxFrameSide || height_ > kMaxFrameSide) {
        Close();
        return EVideoOpen::NoStream;
    }
    int64_t frames = stream->nb_frames;
    if (frames <= 0 && stream->duration != AV_NOPTS_VALUE)
        frames = av_rescale_q(stream->duration, s.timeBase, s.frameDuration);
    frameCount_ = frames > 0 && frames < INT32_MAX ? static_cast<int>(frames) : 0;

    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    // And the frames themselves yet another.
    if (codec) codec->max_pixels = static_cast<int64_t>(kMaxFrameSide) * kMaxFrameSide;
    if (!codec || avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        avcodec_free_context(&codec);
        return EVideoOpen::NoDecoder;
    }
    s.codec = codec;
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) {
        avcodec_free_context(&s.codec);
        return EVideoOpen::NoDecoder;
    }
    return EVideoOpen::Ok;
}

bool CVideoDecoder::DecodeFrame(int index, uint8_t* picture, int size) {
    if (!CanDecode() || index < 0 || size <= 0) return false;
    SVideoDecoderState& s = *state_;
    if (index != s.nextIndex && !s.Seek(index)) return false;
    while (true) {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == AVERROR(EAGAIN)) {
            if (!s.Feed()) return false;
            continue;
        }
        if (received < 0) return false;
        const int64_t timestamp = s.frame->best_effort_timestamp;
        const int expected = s.nextIndex >= 0 ? s.nextIndex : index;
        const int delivered = timestamp == AV_NOPTS_VALUE ? expected : s.IndexOf(timestamp);
        s.nextIndex = delivered + 1;
        if (delivered < index) {
            av_frame_unref(s.frame);
            continue;
        }
        const bool scaled = s.Scale(picture, size);
        av_frame_unref(s.frame);
        return scaled;
    }
}

void CVideoDecoder::Close() {
    state_.reset();
    width_ = height_ = frameCount_ = 0;
}
