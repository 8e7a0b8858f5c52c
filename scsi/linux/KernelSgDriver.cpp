#include "linux/SgDriver.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace quillet {
namespace {

class KernelSgDevice final : public SgDevice {
public:
    explicit KernelSgDevice(int fd) : fd_(fd) {}
    ~KernelSgDevice() override { ::close(fd_); }
    KernelSgDevice(const KernelSgDevice&) = delete;
    KernelSgDevice& operator=(const KernelSgDevice&) = delete;

    platform::Result<void, SystemError> sgIo(sg_io_hdr_t& header) override {
        if (::ioctl(fd_, SG_IO, &header) < 0) return platform::failure(errno);
        return {};
    }

    // The sg driver answers BLKSECTGET in bytes.
    platform::Result<std::uint32_t, SystemError> maximumTransferBytes() override {
        int bytes = 0;
        if (::ioctl(fd_, BLKSECTGET, &bytes) < 0) return platform::failure(errno);
        if (bytes < 0) return platform::failure(EINVAL);
        return static_cast<std::uint32_t>(bytes);
    }

private:
    int fd_;
};

class KernelSgDriver final : public SgDriver {
public:
    // Non-blocking, so the open does not wait while another program holds the unit
    // exclusively; SG_IO itself still waits for its command.
    platform::Result<std::unique_ptr<SgDevice>, SystemError> open(const std::filesystem::path& node) override {
        int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return platform::failure(errno);
        return std::unique_ptr<SgDevice>(std::make_unique<KernelSgDevice>(fd));
    }
};

}  // namespace

std::unique_ptr<SgDriver> kernelSgDriver() { return std::make_unique<KernelSgDriver>(); }

}  // namespace quillet
