// JPEG bytes to a 32-bit picture through the Windows Imaging Component, with
// the limits of the Linux decoder: the header's size is checked before any
// decoding, and damaged or cut-short data gives no picture.
//
// COM is initialised on the thread that decodes, for the decode. Where the
// thread already holds COM (the program's interface thread: the platform
// initialises it at start), the WIC factory is kept for the next picture until
// ReleaseJpegDecoder, which the platform calls before it uninitialises COM;
// elsewhere every WIC object is released before this call's CoUninitialize.
// No static or thread-exit destructor ever touches COM.
#include "host/jpeg_decoder.h"

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <bit>
#include <new>

namespace mewlo::host {
namespace {

template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  T** put() { return &p_; }

 private:
  T* p_ = nullptr;
};

class ComScope {
 public:
  ComScope() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    // S_FALSE: already initialised here (the count still goes up: ours to
    // balance), and someone else keeps COM alive past this call.
    // RPC_E_CHANGED_MODE: the thread has the other model, which serves WIC as
    // well; not ours to end.
    balance_ = SUCCEEDED(hr);
    usable_ = balance_ || hr == RPC_E_CHANGED_MODE;
    outlives_call_ = hr == S_FALSE || hr == RPC_E_CHANGED_MODE;
  }
  ~ComScope() {
    if (balance_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool usable() const { return usable_; }
  bool outlives_call() const { return outlives_call_; }

 private:
  bool balance_ = false;
  bool usable_ = false;
  bool outlives_call_ = false;
};

// The thread's kept factory: a plain pointer, so no destructor touches it.
thread_local IWICImagingFactory* kept_factory = nullptr;

// WIC decodes a cut-short file into its first rows over grey and calls it a
// success; a file whose last scan never ends is refused here instead. Markers
// cannot occur inside the scan data (0xFF is stuffed), so the end marker must
// follow the last start-of-scan.
bool ScanIsClosed(ByteView bytes) {
  std::size_t last_scan = 0;
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) last_scan = i;
  if (last_scan == 0) return false;
  for (std::size_t i = last_scan + 2; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) return true;
  return false;
}

// The frame header's size, read before WIC sees the data: a decoder that
// allocates the whole picture when it opens the frame would already have
// tried to find room for a huge one. False when no frame header comes before
// the first scan.
bool FrameSize(ByteView bytes, unsigned& width, unsigned& height) {
  std::size_t i = 2;
  while (i + 3 < bytes.size()) {
    if (bytes[i] != 0xFF) return false;
    const std::uint8_t marker = bytes[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      i += 2;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(bytes[i + 2]) << 8 | bytes[i + 3];
    if (length < 2 || i + 2 + length > bytes.size()) return false;
    const bool frame_header = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame_header) {
      if (length < 7) return false;
      height = static_cast<unsigned>(bytes[i + 5]) << 8 | bytes[i + 6];
      width = static_cast<unsigned>(bytes[i + 7]) << 8 | bytes[i + 8];
      return true;
    }
    if (marker == 0xDA) return false;  // a scan before any frame header
    i += 2 + length;
  }
  return false;
}

IWICImagingFactory* NewFactory() {
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return nullptr;
  return factory;
}

// Needs a live ComScope; every object here but the factory is released when
// it returns.
Image Decode(IWICImagingFactory* factory, ByteView bytes) {
  Com<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))))
    return {};
  Com<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.put())))
    return {};
  GUID container{};
  if (FAILED(decoder->GetContainerFormat(&container)) || container != GUID_ContainerFormatJpeg) return {};
  Com<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.put()))) return {};
  UINT width = 0, height = 0;
  if (FAILED(frame->GetSize(&width, &height))) return {};
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
  Com<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return {};
  Image image;
  try {
    image.pixels.resize(static_cast<std::size_t>(width) * height);
  } catch (const std::bad_alloc&) {
    return {};
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  static_assert(std::endian::native == std::endian::little);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(image.pixels.data()))))
    return {};
  for (std::uint32_t& p : image.pixels) p |= 0xFF000000u;  // JPEG has no alpha
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  return image;
}

}  // namespace

Image DecodeJpeg(ByteView bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes.size() > 0xFFFFFFFFu) return {};
  unsigned width = 0, height = 0;
  if (!FrameSize(bytes, width, height) || width == 0 || height == 0 || width > kMaxPictureSide ||
      height > kMaxPictureSide)
    return {};
  if (!ScanIsClosed(bytes)) return {};
  ComScope com;
  if (!com.usable()) return {};
  if (com.outlives_call()) {
    if (!kept_factory) kept_factory = NewFactory();
    return kept_factory ? Decode(kept_factory, bytes) : Image{};
  }
  IWICImagingFactory* factory = NewFactory();
  if (!factory) return {};
  Image image = Decode(factory, bytes);
  factory->Release();  // before this call's CoUninitialize
  return image;
}

void ReleaseJpegDecoder() {
  if (kept_factory) kept_factory->Release();
  kept_factory = nullptr;
}

void DecodeJpegInto(ByteView bytes, Image& out) { out = DecodeJpeg(bytes); }

}  // namespace mewlo::host
