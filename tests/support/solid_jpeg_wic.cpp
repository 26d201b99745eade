// Test pictures encoded by the Windows Imaging Component.
#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "support/test_files.h"

namespace mewlo::test {
namespace {

// Turns a failed HRESULT into a runtime_error that names the step, so the chain of calls in Encode
// stops at the first failure.
void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw std::runtime_error(std::string("JPEG encoding failed: ") + what);
}

template <typename T>
struct Com {
  // This is filled through &p by the creating call and released when the holder leaves scope, so a
  // throw from any later Check still releases everything made so far.
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

// Builds a factory, an in-memory stream and a JPEG encoder that writes into it, adds one frame
// filled with the colour, commits the frame and then the encoder, and copies the stream's bytes
// out.
Bytes Encode(int width, int height, std::uint32_t rgb) {
  Com<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(&factory.p)),
        "factory");
  Com<IStream> stream;
  Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p), "stream");
  Com<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder.p), "encoder");
  Check(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "initialise");
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  Check(encoder->CreateNewFrame(&frame.p, &options.p), "frame");
  PROPBAG2 quality{};
  quality.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_R4;
  value.fltVal = 1.0f;
  options->Write(1, &quality, &value);  // best effort: not every encoder reads it
  Check(frame->Initialize(options.p), "frame options");
  Check(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)), "size");
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  Check(frame->SetPixelFormat(&format), "format");
  // Each pixel takes 3 bytes and rows have no padding, so a width of 5 gives a stride of 15.
  const UINT stride = static_cast<UINT>(width) * 3;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
    // The format is BGR, so the low byte (blue) goes first: 0x123456 is written as 0x56, 0x34,
    // 0x12.
    pixels[i] = static_cast<BYTE>(rgb);
    pixels[i + 1] = static_cast<BYTE>(rgb >> 8);
    pixels[i + 2] = static_cast<BYTE>(rgb >> 16);
  }
  Check(frame->WritePixels(static_cast<UINT>(height), stride, static_cast<UINT>(pixels.size()), pixels.data()),
        "pixels");
  Check(frame->Commit(), "frame commit");
  Check(encoder->Commit(), "commit");
  // The stream was created to free its HGLOBAL on release, so the bytes must be copied out before
  // Encode returns.
  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(stream.p, &memory), "memory");
  STATSTG stat{};
  // The copy is bounded by the stream's size rather than the memory block's.
  Check(stream->Stat(&stat, STATFLAG_NONAME), "stat");
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
  Bytes bytes(data, data + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return bytes;
}

}  // namespace

Bytes SolidJpeg(int width, int height, std::uint32_t rgb) {
  // COM is uninitialised only if this call succeeded. Encode's holders are all released before
  // that happens, because they live inside Encode.
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Bytes bytes;
  try {
    bytes = Encode(width, height, rgb);
  } catch (...) {
    if (SUCCEEDED(hr)) CoUninitialize();
    throw;
  }
  if (SUCCEEDED(hr)) CoUninitialize();
  return bytes;
}

}  // namespace mewlo::test
