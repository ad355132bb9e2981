// JPEG through libjpeg: the whole rest of the stream is decoded from memory, and
// libjpeg's errors jump back here and fail the load. Every loaded JPEG is 24-bit:
// grayscale files are widened to RGB by libjpeg, CMYK and YCCK files are converted
// here row by row.
//
// setjmp/longjmp cross DecodeJpeg only, so nothing there may own a destructor: what
// must be released lives in JpegLoad and is released by the caller.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// After <cstdio>: jpeglib.h uses size_t and FILE without declaring them.
#include <jpeglib.h>

#include "marl/vesk/graphics/ImageDecoders.h"

namespace vesk {
namespace {

// Bounds libjpeg's own buffers (progressive files keep every coefficient) and the
// number of scans, which a small hostile file can repeat many times over.
constexpr long kMaxJpegMemory = 256L << 20;
constexpr int kMaxJpegScans = 1000;

struct JpegLoad {
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  jmp_buf jump;
  jpeg_source_mgr source;
  jpeg_progress_mgr progress;
  uint8_t* data;
  uint8_t* cmyk_row;
  Image* image;
};

JpegLoad* LoadOf(j_common_ptr info) { return reinterpret_cast<JpegLoad*>(info->client_data); }

void ErrorExit(j_common_ptr info) { longjmp(LoadOf(info)->jump, 1); }

void OutputMessage(j_common_ptr) {}

void CheckProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxJpegScans) ErrorExit(info);
}

void InitSource(j_decompress_ptr) {}

// Past the end of the data the decoder is fed an end-of-image marker.
boolean FillInputBuffer(j_decompress_ptr info) {
  static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
  info->src->next_input_byte = kEndOfImage;
  info->src->bytes_in_buffer = 2;
  return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  if (static_cast<unsigned long>(count) > info->src->bytes_in_buffer) {
    FillInputBuffer(info);
    return;
  }
  info->src->next_input_byte += count;
  info->src->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// Adobe's files (the only common CMYK JPEGs; YCCK always has the marker) store
// every channel inverted, so the darkest ink is 0.
void CmykRowToRgb(const uint8_t* cmyk, uint8_t* rgb, int width, bool inverted) {
  for (int x = 0; x < width; x++, cmyk += 4, rgb += 3) {
    int key = inverted ? cmyk[3] : 255 - cmyk[3];
    for (int c = 0; c < 3; c++) {
      int ink = inverted ? cmyk[c] : 255 - cmyk[c];
      rgb[c] = static_cast<uint8_t>((ink * key + 127) / 255);
    }
  }
}

bool ReadRow(JpegLoad* load, uint8_t* rgb) {
  jpeg_decompress_struct* info = &load->info;
  JSAMPROW row = info->out_color_space == JCS_CMYK ? load->cmyk_row : rgb;
  if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
  if (row != rgb) CmykRowToRgb(row, rgb, static_cast<int>(info->output_width), info->saw_Adobe_marker);
  return true;
}

bool DecodeJpeg(JpegLoad* load, size_t size) {
  jpeg_decompress_struct* info = &load->info;
  if (setjmp(load->jump)) return false;
  jpeg_create_decompress(info);
  info->client_data = load;
  info->mem->max_memory_to_use = kMaxJpegMemory;
  load->progress.progress_monitor = CheckProgress;
  info->progress = &load->progress;
  load->source.next_input_byte = load->data;
  load->source.bytes_in_buffer = size;
  load->source.init_source = InitSource;
  load->source.fill_input_buffer = FillInputBuffer;
  load->source.skip_input_data = SkipInputData;
  load->source.resync_to_restart = jpeg_resync_to_restart;
  load->source.term_source = TermSource;
  info->src = &load->source;

  jpeg_read_header(info, TRUE);
  if (!IsLoadableSize(info->image_width, info->image_height)) return false;
  if (info->jpeg_color_space == JCS_GRAYSCALE) info->out_color_space = JCS_RGB;
  jpeg_start_decompress(info);
  bool cmyk = info->out_color_space == JCS_CMYK && info->output_components == 4;
  if (info->output_components != 3 && !cmyk) return false;
  if (cmyk) {
    load->cmyk_row = static_cast<uint8_t*>(malloc(static_cast<size_t>(info->output_width) * 4));
    if (!load->cmyk_row) return false;
  }
  load->image = new Image(static_cast<int>(info->output_width), static_cast<int>(info->output_height), 24);
  while (info->output_scanline < info->output_height) {
    if (!ReadRow(load, load->image->Get(0, static_cast<int>(info->output_scanline)))) return false;
  }
  jpeg_finish_decompress(info);
  load->image->RepeatEdges();
  return true;
}

}  // namespace

Image* LoadJpeg(const InputStream& stream) {
  JpegLoad* load = static_cast<JpegLoad*>(calloc(1, sizeof(JpegLoad)));
  if (!load) return nullptr;
  int size = stream.ReadAll(&load->data);
  Image* image = nullptr;
  if (load->data) {
    load->info.err = jpeg_std_error(&load->error);
    load->error.error_exit = ErrorExit;
    load->error.output_message = OutputMessage;
    load->info.client_data = load;
    bool decoded = DecodeJpeg(load, static_cast<size_t>(size));
    jpeg_destroy_decompress(&load->info);
    if (decoded) {
      image = load->image;
    } else {
      delete load->image;
    }
  }
  free(load->cmyk_row);
  free(load->data);
  free(load);
  return image;
}

}  // namespace vesk
