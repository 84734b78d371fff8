// Text view figures: loading a file into the view and painting one page, for
// a small and a very large file. Painting visits only the visible rows, so
// its time should not grow with the number of lines.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "textview/big_text.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Source-like lines, a few with tabs, of mixed lengths.
std::string WriteFile(int lines) {
    const std::string path = (std::filesystem::temp_directory_path() / ("zandrel_view_bench_" + std::to_string(lines) + ".pas")).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        switch (i % 4) {
            case 0: out << "procedure TForm" << i << ".Button1Click(Sender: TObject);\r\n"; break;
            case 1: out << "\tif Count > " << i << " then\tInc(Total, Count * 2);\r\n"; break;
            case 2: out << "  { comment line " << i << " with some words in it }\r\n"; break;
            default: out << "end;\r\n"; break;
        }
    }
    return path;
}

// Average time to paint the visible page into an image, in milliseconds.
double PaintPage(zandrel::TBigText& view, QImage& image, int repeats) {
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) {
        QPainter painter(&image);
        view.viewport()->render(&painter);
    }
    return MillisecondsSince(start) / repeats;
}

void Measure(int lines) {
    const std::string path = WriteFile(lines);
    zandrel::TBigText view;
    view.SetFontFixed(12);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();

    // The store alone, to tell the view's own share (measuring the lines).
    zandrel::TBigTextStore store;
    const auto storeStart = Clock::now();
    store.LoadFromFile(path);
    const double storeMs = MillisecondsSince(storeStart);
    store.Clear();

    const auto start = Clock::now();
    view.LoadFromFile(path);
    const double loadMs = MillisecondsSince(start);

    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    constexpr int kRepeats = 200;
    PaintPage(view, image, 10);  // warm the glyph cache
    const double topMs = PaintPage(view, image, kRepeats);
    view.ScrollTo(0, view.Count() / 2);
    const double middleMs = PaintPage(view, image, kRepeats);
    view.ScrollTo(0, view.LineRange());
    const double endMs = PaintPage(view, image, kRepeats);

    std::printf("lines %d: load %.1f ms (store alone %.1f ms), paint one page (%d rows) top %.3f ms, middle %.3f ms, end %.3f ms\n", lines,
                loadMs, storeMs, view.VisibleRows() + 1, topMs, middleMs, endMs);
    std::filesystem::remove(path);
}

// A page of very long lines (minified sources) scrolled far to the right.
void MeasureLongLines(int length) {
    zandrel::TBigText view;
    view.SetFontFixed(12);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    for (int i = 0; i < 60; ++i) view.AddLine(std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26)), false);
    view.RecalcRange();
    view.ScrollTo(length / 2, 0);
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    PaintPage(view, image, 5);
    std::printf("lines of %d characters: paint one page %.3f ms\n", length, PaintPage(view, image, 50));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt insists on a private runtime directory.
        const auto runtime = std::filesystem::temp_directory_path() / "zandrel-bench-runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        qputenv("XDG_RUNTIME_DIR", runtime.string().c_str());
    }
    QApplication app(argc, argv);
    Measure(10000);
    Measure(1000000);
    MeasureLongLines(300);
    MeasureLongLines(1000000);
    return 0;
}
