#include "app/welcome_page.h"

#include <array>
#include <string_view>

#include "text/gbk_codec.h"

namespace shiliu {

std::string WelcomePageBytes() {
  static constexpr std::array<std::string_view, 22> kLines = {
      "<!doctype html>",
      R"(<html lang="zh" data-hairline="true" class="itcauecng" data-theme="light" style="color-scheme: dark">)",
      "<head>",
      R"(<meta charSet="GBK"/>)",
      R"(<title data-rh="true">青蚨视频解析系统 Pro 6.0</title>)",
      R"(<meta name="viewport" content="width=device-width,initial-scale=1,maximum-scale=1"/>)",
      R"(<meta name="renderer" content="webkit"/><meta name="force-rendering" content="webkit"/>)",
      R"(<meta http-equiv="X-UA-Compatible" content="IE=edge,chrome=1"/>)",
      "</head>",
      "<body>",
      R"(<h2 style="text-align:center"><strong>欢迎使用 石榴视频解析系统 Pro 6.0</strong></h2>)",
      "<br>",
      "<p>1, 博主的主页作品,未登陆时 最多只能获取20条</p>",
      "<p>2, 登陆后想要多少条就向下滑动加载多少条,再点<一键解析></p>",
      "<p>3, 暂时只支持抖音, 右上角<视频>支持抖音和哔哩哔哩解析</p>",
      "<p>4, <合集>暂只支持抖音</p>",
      "<p>5, 右边列表 / 单击查看 / 双击播放</p>",
      "<p>6, 更多实操项目，请关注公众号：墨竹轩</p>",
      "<p><br><br><br><br><br></p>",
      "<h6></h6>",
      "</body>",
      "</html>",
  };
  std::string utf8;
  for (size_t i = 0; i < kLines.size(); ++i) {
    if (i > 0) utf8 += "\r\n";
    utf8 += kLines[i];
  }
  return Utf8ToGbkBytes(utf8);
}

}  // namespace shiliu
