// The opening of korvel-explain's report and what it finds wrong, in Japanese: runs that reach
// every line of the launcher, settings, option table and road sections and of their notes,
// rendered in both languages. In Japanese no English sentence is left there, the values of the
// "label   value" lines start at one console column, and the lines that carry a fact (a count,
// a window, a value) carry it; both languages have the same lines.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_lines.h"
#include "explain/explanation.h"
#include "explain/messages.h"
#include "explain/report.h"
#include "explain/report_text.h"
#include "platform/fake_platform.h"
#include "report_test_support.h"
#include "tools_shared/console_text.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;


// One run of korvel-explain and the Japanese lines it must print. Left at its defaults, a case is
// a plain join by a launcher that is there, with no settings file and passwords hidden.
// explain_case turns these fields into the fake machine and the scenario, and render turns the
// result into both reports. The expected lines need not cover the whole report: the rest of it is
// still checked for English words and for its number of lines.
struct LanguageCase {
    std::string name;
    std::string ini;  // empty: no settings file
    std::string input = kJoin;
    std::string launcher = kFolder + "korvel.exe";
    bool launcher_there = true;
    bool show_secrets = false;
    // When this is set, explain_case puts no windows at all on the fake machine, so the list of
    // windows below has no effect in such a case.
    std::optional<GivenWindow> window;
    // Top-level windows after the browser's and a near miss of the game's title (without --window).
    std::vector<FakePlatform::Window> windows;
    // Whole lines of the Japanese report.
    std::vector<std::string> japanese;
};

// Fills in the three fields that nearly all cases need and leaves the others at their defaults. A
// case that needs more is changed through cases.back() straight after its push_back, so a new case
// must not be put between a push_back and the lines that adjust it.
LanguageCase named(std::string name, std::string ini, std::vector<std::string> japanese = {}) {
    LanguageCase c;
    c.name = std::move(name);
    c.ini = std::move(ini);
    c.japanese = std::move(japanese);
    return c;
}

// The window the launcher takes for the game's: its title holds "BF2 (" in that exact case. The
// rectangle runs from (100, 50) to (906, 678), so it is 806 by 628, the same size and place as the
// window given in PasswordSplitOnce.
FakePlatform::Window game_window() {
    return FakePlatform::Window{0x0A04, "BF2 (stand-in 0.0.1)", 0x14CF0000, {100, 50, 906, 678}, true};
}

// Builds the cases anew on each call, for the parameterized test and for the three tests that loop
// over them. Those loops also demand that the cases together show each label in kLabels and each
// text in kMovedTexts, so removing or changing a case can fail a test that does not name it.
std::vector<LanguageCase> language_cases() {
    std::vector<LanguageCase> cases;

    // The count of 32 is the length of kJoin: 11 for +joinServer, 8 for the address, 5 for +port,
    // 5 for the number and 3 blanks. The stored name comes back as +playerName at the end of the
    // arguments, while the empty password adds no option.
    cases.push_back(named("LaunchWithAStoredName", "[USER_INFO]\nUSER_NAME=Rookie\n",
                          {
                              "  パス               C:\\Games\\Game\\korvel.exe",
                              "  入力               \"+joinServer 10.0.0.5 +port 16567\"（32 文字）",
                              "  ファイル           C:\\Games\\Game\\korvel.ini",
                              "  ログイン情報       USER_NAME \"Rookie\"、USER_PASSWORD \"\"",
                              "  クイックジョイン   無効",
                              "  引数               +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie",
                              "  コマンドライン     \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 "
                              "+port 16567 +playerName Rookie",
                          }));
    cases.back().input = kJoin;

    // With no ini text and no launcher file, both "not there" notes appear, and the paths are
    // still shown. An input of one character also brings out the singular "(1 character)" that
    // EnglishLinesOfTheMovedTexts looks for.
    cases.push_back(named("NoLauncherFileNoSettingsAndOneCharacter", "",
                          {
                              "  注意               このファイルはありません。ここには、ファイルがあった場合に korvel "
                              "がすることを表示します",
                              "  入力               \"x\"（1 文字）",
                              "  ファイル           C:\\Games\\Game\\korvel.ini",
                              "  注意               見つかりません。保存したログイン情報はなく、クイックジョインは無効です",
                          }));
    cases.back().input = "x";
    cases.back().launcher_there = false;

    // An input too long for korvel: the road tells its length in one sentence (no blank after "、").
    cases.push_back(named("InputTooLong", "",
                          {
                              "  - 入力が1024 文字あり、korvel が受け取れる 1023 文字を超えています。一部だけを渡すことはせず"
                              "入力全体を受け付けないので、クイックジョインの有無にかかわらず何も起動しません",
                          }));
    // One character over the 1023 the expected line names, so this is the shortest input that is
    // refused for its length.
    cases.back().input = std::string(1024, 'x');

    // The browser's window lies over the automatic points: nothing else but the near miss.
    cases.push_back(named("QuickJoinWithoutAGameWindow", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n",
                          {
                              "  クイックジョイン   有効。クリック位置: 自動で計算（SEQ_AUTO_CALC）、クリック前の待ち時間（SEQ_INTERVAL）: 0 "
                              "ミリ秒、キー: JIS 配列の対応表で入力",
                              "    ウィンドウ 0x00000A01 \"bf2 (menu)\" のタイトルには \"BF2 (\" がありません（大文字と"
                              "小文字、空白、かっこまで区別して調べます）",
                          }));

    // This title holds "BF2 (" in the middle, so the title alone would let the window pass as the
    // game's. Only the path of its program, set on the next line, tells that it is the browser's.
    FakePlatform::Window notes{0x0A02, "Clan notes - BF2 (join page) - Browser", 0x14CF0000, {0, 0, 640, 480}, true};
    notes.image_path = "C:\\Program Files\\Browser\\browser.exe";
    FakePlatform::Window unaskable{0x0A03, "BF2 (stand-in 0.0.1)", 0x14CF0000, {0, 0, 640, 480}, true};
    // The path is 1111 characters long: 3 for the drive, 1100 for the folder and 8 for the file.
    // The title is the game's own, so what the expected line reports is that the owner cannot be
    // found out, not that the title differs.
    unaskable.image_path = "C:\\" + std::string(1100, 'p') + "\\BF2.exe";
    cases.push_back(named("WindowsThatAreNotTheGames", kAutomatic + "KEY_LAYOUT=AUTO\n",
                          {
                              "  クイックジョイン   有効。クリック位置: 自動で計算（SEQ_AUTO_CALC）、クリック前の待ち時間（SEQ_INTERVAL）: 300 "
                              "ミリ秒、キー: ゲームウィンドウのキーボード配列で入力（KEY_LAYOUT=AUTO）",
                              "    ウィンドウ 0x00000A02 \"Clan notes - BF2 (join page) - Browser\" はゲームではない"
                              "プログラムのものなので、ゲームのウィンドウではありません: 見送ります。そのプログラム:",
                              "      C:\\Program Files\\Browser\\browser.exe",
                              "    ゲーム:",
                              "      C:\\Games\\Game\\BF2.exe",
                              "    ウィンドウ 0x00000A03 \"BF2 (stand-in 0.0.1)\" はどのプログラムのものか確かめられないので、"
                              "ゲームのウィンドウとは見なしません: 見送ります",
                              "    ウィンドウ 0x00000A05 \"BF2 (stand-in 0.0.1)\" は、ゲームと同じ名前でも korvel が起動する"
                              "ゲームではないプログラムのものなので、ゲームのウィンドウではありません: 見送ります。そのプログラム:",
                              "      D:\\Elsewhere\\BF2.exe",
                              "    korvel が起動するゲーム:",
                              "      C:\\Games\\Game\\BF2.exe",
                              "    ゲームを korvel のフォルダーから起動するか、korvel と korvel.ini を実行中のゲームの隣に置いてください。",
                          }));
    // The file name is the game's but the folder is not, which shows that the whole path is
    // compared and not just BF2.exe. The expected lines therefore give both paths and then the
    // advice on how to bring the two together.
    FakePlatform::Window elsewhere{0x0A05, "BF2 (stand-in 0.0.1)", 0x14CF0000, {0, 0, 640, 480}, true};
    elsewhere.image_path = "D:\\Elsewhere\\BF2.exe";
    cases.back().windows = {notes, unaskable, elsewhere};

    FakePlatform::Window silent = game_window();
    // The window is still found by its title. Only its silence differs, which leads to the line
    // about 5 seconds without an answer instead of a join. The input is the default kJoin, without
    // +password, so the note about an empty password field appears too.
    silent.answers = false;
    cases.push_back(named("GameWindowDoesNotAnswer", kAutomatic,
                          {
                              "  - クイックジョインは有効でゲームウィンドウも見つかりましたが、5 秒以内に応答しません"
                              "でした（マップの読み込み中などで忙しいのかもしれません）。korvel はクリックも入力もせず、"
                              "ゲームも起動しません",
                              "  - 注意: クイックジョインは有効ですが、ブラウザーがパスワード（+password）を送っていません。"
                              "ゲームウィンドウで参加するとき、korvel はその入力欄を空にして、何も入力しません（パスワード"
                              "のないサーバーなら、これで正しく参加できます）",
                          }));
    cases.back().windows = {silent};

    // The input +menu 1 carries none of the three options that fill fields, so the note has to
    // list the address, the port and the password together.
    cases.push_back(named("NothingToTypeAnywhere", kAutomatic,
                          {
                              "  - 注意: クイックジョインは有効ですが、ブラウザーがアドレス（+joinServer）、ポート（+port）、"
                              "パスワード（+password）を送っていません。ゲームウィンドウで参加するとき、korvel はそれらの"
                              "入力欄を空にして、何も入力しません",
                          }));
    cases.back().input = "+menu 1";
    cases.push_back(named("NoAddressToType", kAutomatic,
                          {
                              "  - 注意: クイックジョインは有効ですが、ブラウザーがアドレス（+joinServer）を送っていません。"
                              "ゲームウィンドウで参加するとき、korvel はその入力欄を空にして、何も入力しません",
                          }));
    // Port and password are both sent, so the address is the one field left empty and the note
    // speaks of a single field.
    cases.back().input = "+port 1 +password pw";
    // Each other way of the fields left empty: the port; the address and the port; the address,
    // or the port, and the password.
    const std::string kLeftEmpty = "を送っていません。ゲームウィンドウで参加するとき、korvel はそれらの入力欄を空にして、何も入力しません";
    // With one field missing the sentence says "that field" in the singular. The shared ending
    // kLeftEmpty speaks of several fields, so this line is written out in full, and the cases
    // below with two missing fields use the shared ending.
    cases.push_back(named("NoPortToType", kAutomatic,
                          {"  - 注意: クイックジョインは有効ですが、ブラウザーがポート（+port）を送っていません。"
                           "ゲームウィンドウで参加するとき、korvel はその入力欄を空にして、何も入力しません"}));
    cases.back().input = "+joinServer 10.0.0.5 +password pw";
    cases.push_back(named("NoAddressNorPortToType", kAutomatic,
                          {"  - 注意: クイックジョインは有効ですが、ブラウザーがアドレス（+joinServer）、ポート（+port）" + kLeftEmpty}));
    cases.back().input = "+password pw";
    cases.push_back(named("NoAddressNorPasswordToType", kAutomatic,
                          {"  - 注意: クイックジョインは有効ですが、ブラウザーがアドレス（+joinServer）、パスワード（+password）" +
                           kLeftEmpty}));
    cases.back().input = "+port 1";
    cases.push_back(named("NoPortNorPasswordToType", kAutomatic,
                          {"  - 注意: クイックジョインは有効ですが、ブラウザーがポート（+port）、パスワード（+password）" + kLeftEmpty}));
    cases.back().input = "+joinServer 10.0.0.5";

    // Configured points: a section SEQ_NAME names but the file lacks, none named, keys not numbers.
    cases.push_back(named("PointSectionMissing", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=500\nSEQ_NAME=Mine\n",
                          {
                              "  クイックジョイン   有効。クリック位置: 設定した値（SEQ_NAME）、クリック前の待ち時間（SEQ_INTERVAL）: 500 "
                              "ミリ秒、キー: JIS 配列の対応表で入力",
                              "  設定した位置       (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0)",
                              "  注意               SEQ_NAME はセクション [Mine] を指定していますが、"
                              "上の設定ファイルにはそのセクションがありません。位置のキー 16 個がすべて 0 と"
                              "読まれ、すべてのクリックが同じ隅に行きます。そのセクションを作って SEQ00_X〜SEQ07_Y を"
                              "書くか、SEQ_AUTO_CALC=1 にして位置を自動で計算させてください",
                          }));
    // Without SEQ_NAME there is no section to read, so all 16 point keys count as 0, as they do
    // for a named section that is missing. The note differs because the remedy does: here the name
    // has to be written as well as the section.
    cases.push_back(named("PointSectionUnnamed", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=500\n",
                          {
                              "  注意               [QUICK_JOIN] に SEQ_NAME がないか空なので、どのセクションも指定されて"
                              "いません。位置のキー 16 個がすべて 0 と読まれ、すべてのクリックが同じ隅に行きます。位置の"
                              "セクションを作って SEQ00_X〜SEQ07_Y を書き、SEQ_NAME でその名前を指定するか、"
                              "SEQ_AUTO_CALC=1 にして位置を自動で計算させてください",
                          }));
    // Eight steps with an X and a Y make 16 keys. SEQ00_X=10 is the only number among them;
    // SEQ00_Y=x is not one and the other 14 are absent, which gives the 15 keys read as 0. The
    // interval of 0 is written out to bring up the note about the 50 millisecond rest of the
    // pointer.
    cases.push_back(named("PointKeysNotNumbers",
                          "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_NAME=MINE\n[MINE]\nSEQ00_X=10\nSEQ00_Y=x\n",
                          {
                              "  注意               SEQ_INTERVAL が 0（またはそれ以下）です。korvel は各クリックの前に"
                              "マウスポインターを置いて 50 ミリ秒待つだけなので、たいていのゲームでは次のページがまだ"
                              "開いておらず、クリックが前のページに当たります。[QUICK_JOIN] に SEQ_INTERVAL=500 と書いて"
                              "ください（おすすめの出発点です。それでもクリックが早すぎるときは値を大きくします）",
                              "  設定した位置       (10, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0)",
                              "  注意               そのセクションの位置のキー 16 個のうち 15 個が、ないか空か数値でない"
                              "ため、0 と読まれます",
                          }));

    // A password split at a '+', hidden and shown; a window given while quick join is off.
    cases.push_back(named("PasswordSplitOnce", "",
                          {
                              "  注意               パスワードの中の '+' でパスワードが分かれます。パスワードは '+' の"
                              "前で終わり、その後ろの部分は別のオプションとして、korvel のオプションより前にゲームに"
                              "渡ります（+***）。ゲームが受け取るのは +password *** と +playerPassword （未設定） で、"
                              "クイックジョインが入力するのも +password の部分だけです。'+' を含むパスワードはこの方法"
                              "では渡せないので、'+' を含まないパスワードにしてください",
                              "  - 注意: --window でゲームウィンドウを指定しましたが、クイックジョインが無効なので、korvel は"
                              "ウィンドウを探さずにゲームを起動します。指定したウィンドウには何も届きません。korvel.ini の "
                              "[QUICK_JOIN] で QUICK_JOIN=1 にすると、korvel はそのウィンドウを最前面に出し、8 か所をクリック"
                              "して、アドレス 1.2.3.4、ポート （未設定）、パスワード *** を入力します（設定してからもう一度 "
                              "korvel-explain を実行すると、クリック位置とキーが表示されます）",
                          }));
    cases.back().input = "+joinServer 1.2.3.4 +password ab+cd";
    // Width, height, left, top and whether it has a caption. The case has no ini text, so quick
    // join is off and the report has to say that nothing reaches the window that was given.
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    // The password ab+cd+x is cut at both '+' signs: +password keeps ab, and +cd and +x go to the
    // game as options of their own. Two pieces need other words than the single piece of the case
    // above, and with secrets shown they are printed as they are and not as asterisks.
    cases.push_back(named("PasswordSplitTwiceShown", kAutomatic,
                          {
                              "  注意               パスワードの中の '+' でパスワードが分かれます。パスワードは '+' の"
                              "前で終わり、その後ろの部分は、korvel が知っている次のオプションまで、それぞれ別のオプション"
                              "として korvel のオプションより前にゲームに渡ります（+cd +x）。ゲームが受け取るのは "
                              "+password ab と +playerPassword （未設定） で、クイックジョインが入力するのも +password の"
                              "部分だけです。'+' を含むパスワードはこの方法では渡せないので、'+' を含まないパスワードに"
                              "してください",
                          }));
    cases.back().input = "+joinServer 1.2.3.4 +password ab+cd+x";
    cases.back().show_secrets = true;

    // A stored login the game splits: the name's pieces, the password's only with --show-secrets.
    const std::string remedy =
        "このような値は korvel.ini に保存できません。キーを空にしてブラウザーに送らせるか、ゲームの中でログインしてください";
    // A blank and a '+' both cut a value, and the '+' stays with the piece it begins. "Big
    // Rookie+x" becomes Big, Rookie and +x, and "qz9 wx+vy" becomes qz9, wx and +vy. The pieces of
    // the password are listed here only because this case shows secrets.
    cases.push_back(named("StoredLoginSplit", "[USER_INFO]\nUSER_NAME=Big Rookie+x\nUSER_PASSWORD=qz9 wx+vy\n",
                          {
                              "  注意               保存した USER_NAME \"Big Rookie+x\" には空白か '+' が含まれます。"
                              "korvel はこれを引用符なしで書くので、ゲームはこれを分けて読みます: +playerName は \"Big\" "
                              "になり、\"Rookie\"、\"+x\" はそれぞれ別の引数として渡ります（'+' で始まるものは別の"
                              "オプションになります）。" + remedy,
                              "  注意               保存した USER_PASSWORD には空白か '+' が含まれます。korvel はこれを"
                              "引用符なしで書くので、ゲームはこれを分けて読みます: +playerPassword になるのは最初の空白か "
                              "'+' より前の部分だけで、残りは別の引数として渡るため、ログインに失敗します（分かれた部分: "
                              "\"qz9\"、\"wx\"、\"+vy\"）。" + remedy,
                          }));
    cases.back().show_secrets = true;
    // The same password with secrets hidden: the note keeps its explanation but ends before the
    // list of pieces, since those pieces would spell out the password. The name has neither a
    // blank nor a '+', so it gets no note of its own.
    cases.push_back(named("StoredLoginSplitHidden", "[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD=qz9 wx+vy\n",
                          {
                              "  注意               保存した USER_PASSWORD には空白か '+' が含まれます。korvel はこれを"
                              "引用符なしで書くので、ゲームはこれを分けて読みます: +playerPassword になるのは最初の空白か "
                              "'+' より前の部分だけで、残りは別の引数として渡るため、ログインに失敗します。" + remedy,
                          }));

    // Quoting left open: the browser's value, an option passed through (and one more), one
    // hidden in a password, the stored login.
    const std::string runs_on = "末尾で引用符が開いたままです（二重引用符が閉じていません。\\\" は文字としての引用符です）";
    // Shared by the lines about options that korvel would have put on the game's command line. The
    // lines about the stored name and password do not use it, because those values are not sent at
    // all.
    const std::string takes_in = "ゲームのコマンドラインでは、後ろのオプションまで取り込んでしまいます";
    // The stored password reaches the ini as two backslashes and a quote. The pair of backslashes
    // stands for one literal backslash, so the quote after it is a real one and stays open; with a
    // single backslash it would be a character of the text. The name has one plain open quote.
    cases.push_back(named("OpenQuoteInThePassword", "[USER_INFO]\nUSER_NAME=Roo\"kie\nUSER_PASSWORD=se\\\\\"cret\n",
                          {
                              "  - ブラウザーが送った +password の値は" + runs_on + "。" + takes_in,
                              "  - korvel はこのようなオプションではゲームを起動しません。クイックジョインなら、値をそれぞれの"
                              "入力欄にそのまま入力します",
                              "  - 保存した USER_NAME は" + runs_on + "。そのため +playerName として送りません",
                              "  - 保存した USER_PASSWORD は" + runs_on + "。そのため +playerPassword として送りません",
                              "korvel がすること: 何もしない（引用符の対応が取れない）",
                          }));
    cases.back().input = kJoin + " +password a\"b";
    // Both +mod and +menu end with a quote left open. The line names the first of them and counts
    // the other as one more, so the report gets a single line however many there are.
    cases.push_back(named("OpenQuoteInOptionsPassedThrough", "",
                          {"  - そのまま渡すオプション +mod は" + runs_on + "。" + takes_in +
                           "（同じものがほかに 1 個あります）"}));
    cases.back().input = "+mod \"x " + kJoin + " +menu 1\\\\\"";
    cases.push_back(named("OpenQuoteWithinAHiddenPassword", "",
                          {"  - 隠したパスワードの中にある、そのまま渡すオプションは" + runs_on + "。" + takes_in}));
    cases.back().input = kJoin + " +password ab+cd\"ef";
    // Two options passed through are open here, +mod and the piece +cd"ef split from the password.
    // The line describes the one inside the hidden password without quoting it and counts +mod as
    // the one more.
    cases.push_back(named("OpenQuotesWithinAndAfterAHiddenPassword", "",
                          {"  - 隠したパスワードの中にある、そのまま渡すオプションは" + runs_on + "。" + takes_in +
                           "（同じものがほかに 1 個あります）"}));
    cases.back().input = "+mod \"x " + kJoin + " +password ab+cd\"ef";

    // Every byte that could stand for the passwords is in the input: the option table is not shown.
    std::string every_byte;
    // The counter is an int because it has to reach 0x100 to end the loop, which an unsigned char
    // never could. A '+' would split the password and a double quote would open a quotation, so
    // both are left out, and starting at 0x21 leaves out the blank.
    for (int byte = 0x21; byte < 0x100; ++byte) {
        if (byte != '+' && byte != '"') every_byte += static_cast<char>(byte);
    }
    // The control characters, without tab, line feed and carriage return, and without zero. With
    // the 221 bytes of the loop above these 28 make a password of 249 bytes, so the whole input
    // stays far below the length that korvel refuses.
    for (int byte = 1; byte < 0x20; ++byte) {
        if (byte != '\t' && byte != '\n' && byte != '\r') every_byte += static_cast<char>(byte);
    }
    cases.push_back(named("OptionTableNotShown", "",
                          {"  （表示しません。パスワードを隠すときに代わりに使える文字を、入力がすべて使っているためです。"
                           "--show-secrets を付けると表示します）"}));
    cases.back().input = "+joinServer 1 +password " + every_byte;
    return cases;
}

// Sets up the fake machine for a case and runs the explanation on it. A settings file is entered
// twice, its text in reality.files and its path in the set of files that are there. The windows
// are appended to what reality already holds, so each call needs a fresh FakePlatform, as render
// gives it.
Explanation explain_case(const LanguageCase& c, FakePlatform& reality) {
    std::set<std::string> files = {kFolder + "BF2.exe"};
    // Leaving the path out of the set is what makes the launcher a missing file; the scenario
    // still names it, so the report can say what korvel would do if it were there.
    if (c.launcher_there) files.insert(c.launcher);
    if (!c.ini.empty()) {
        reality.files[kFolder + "korvel.ini"] = c.ini;
        files.insert(kFolder + "korvel.ini");
    }
    if (!c.window) {
        reality.windows.push_back({0x0A00, "Server browser", 0x14CF0000, {0, 0, 640, 480}, true});
        reality.windows.back().image_path = "C:\\Program Files\\Browser\\browser.exe";
        // The near miss: it differs from the game's title only in its lower-case letters, so it
        // shows that the title is compared with case. It is in every case without a given window,
        // also in those that add the real game window.
        reality.windows.push_back({0x0A01, "bf2 (menu)", 0x14CF0000, {0, 0, 640, 480}, true});
        reality.windows.insert(reality.windows.end(), c.windows.begin(), c.windows.end());
    }
    Scenario scenario;
    scenario.launcher_path = c.launcher;
    scenario.input = c.input;
    scenario.window = c.window;
    return explain_on_fake(reality, scenario, files);
}

// The lines of one report in each language. Both come from the same explanation, so they should be
// equal in number, and the parameterized test compares the two sizes.
struct Rendered {
    std::vector<std::string> english;
    std::vector<std::string> japanese;
};

// The report's opening sections through the road, before the game window's section, in both
// languages.
Rendered render(const LanguageCase& c) {
    FakePlatform reality;
    // The explanation is made once and written out twice, so whatever differs between the two
    // reports comes from the messages and not from the run.
    const Explanation e = explain_case(c, reality);
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    Rendered rendered;
    for (const tools::Messages* words : {&tools::english(), &japanese}) {
        ReportOptions options;
        options.show_secrets = c.show_secrets;
        options.messages = words;
        std::string text = report(e, options);
        // The line breaks on both sides make sure that the heading is found as a whole line and
        // not as words within a sentence. The cut falls before the first of them. A report without
        // that section is kept whole.
        const std::size_t heading = text.find("\n" + words->operator()(explain::Message::heading_window) + "\n");
        if (heading != std::string::npos) text = text.substr(0, heading);
        (words == &tools::english() ? rendered.english : rendered.japanese) = korvel::testing::text_lines(text);
    }
    return rendered;
}

// The labels of the "label   value" lines of these sections.
const explain::Message kLabels[] = {explain::Message::label_path,       explain::Message::label_input,       explain::Message::label_note,
                               explain::Message::label_file,       explain::Message::label_values_read, explain::Message::label_login,
                               explain::Message::label_quick_join, explain::Message::label_configured_points, explain::Message::label_arguments,
                               explain::Message::label_command_line};

// Every text these sections took into the message tables.
const explain::Message kMovedTexts[] = {
    explain::Message::value_unset, explain::Message::list_comma, explain::Message::unit_seconds, explain::Message::launcher_missing, explain::Message::launcher_input,
    explain::Message::settings_not_found, explain::Message::settings_values_read, explain::Message::settings_login, explain::Message::settings_quick_join_off,
    explain::Message::settings_quick_join_automatic_by_layout, explain::Message::settings_quick_join_automatic_by_jis, explain::Message::settings_quick_join_configured_by_layout,
    explain::Message::settings_quick_join_configured_by_jis, explain::Message::note_point_section_unnamed, explain::Message::note_point_section_missing, explain::Message::note_points_not_numbers,
    explain::Message::options_not_shown, explain::Message::note_interval_zero, explain::Message::note_interval_missing, explain::Message::note_stored_name, explain::Message::note_stored_password, explain::Message::note_stored_password_pieces,
    explain::Message::note_split_password,
    explain::Message::note_nothing_to_type_address, explain::Message::note_nothing_to_type_port,
    explain::Message::note_nothing_to_type_address_port, explain::Message::note_nothing_to_type_address_password,
    explain::Message::note_nothing_to_type_port_password, explain::Message::note_nothing_to_type_address_port_password,
    explain::Message::note_nothing_to_type_password,
    explain::Message::quoting_slot, explain::Message::quoting_pass_through, explain::Message::quoting_pass_through_more,
    explain::Message::quoting_pass_through_hidden, explain::Message::quoting_pass_through_hidden_more, explain::Message::quoting_refuses, explain::Message::quoting_user_name, explain::Message::quoting_user_password,
    explain::Message::skipped_other_owner, explain::Message::skipped_the_game, explain::Message::skipped_unaskable, explain::Message::near_miss, explain::Message::road_no_answer,
};

// Carries nothing but the parameter. The plain tests below use the same suite name but not this
// class: they loop over language_cases() themselves and cannot call GetParam().
class ReportLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ReportLanguageTest, OpeningAndDiagnosisSpeakJapanese) {
    const LanguageCase& c = GetParam();
    const Rendered rendered = render(c);
    std::string shown;
    for (const std::string& line : rendered.japanese) shown += line + "\n";

    // Each line said in each language: a line break lost or added in a message table shows here.
    EXPECT_EQ(rendered.japanese.size(), rendered.english.size()) << shown;
    // english_words returns what it takes for English in a line, so comparing it with an empty
    // string makes a failure show the words that were left untranslated.
    for (const std::string& line : rendered.japanese) {
        EXPECT_EQ(english_words(line), "") << line;
    }
    // The search compares whole lines, so the blanks after a label and each count have to match as
    // well, and a line with something added at its end is not accepted.
    for (const std::string& line : c.japanese) {
        EXPECT_NE(std::find(rendered.japanese.begin(), rendered.japanese.end(), line), rendered.japanese.end())
            << "no line\n" << line << "\nin\n" << shown;
    }
}

// The name of a case becomes part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so names in language_cases() must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, ReportLanguageTest, ::testing::ValuesIn(language_cases()),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// The value of a line of a label starts at the value column in console columns, in English and
// in Japanese, and so do the options' values; the values read line up at one column in both.
TEST(ReportLanguageTest, LabelledValuesLineUp) {
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    // Labels are stored by their English words in both languages, so one set serves both. It is
    // checked after the loops, because a label that no line carries would otherwise pass without
    // having been measured.
    std::set<std::string> labels_seen;
    std::set<std::size_t> read_columns;
    for (const LanguageCase& c : language_cases()) {
        const Rendered rendered = render(c);
        for (const tools::Messages* words : {&tools::english(), &japanese}) {
            const std::vector<std::string>& lines = words == &tools::english() ? rendered.english : rendered.japanese;
            for (const std::string& line : lines) {
                // What the line is (an option, or a label by its English words) and where its
                // label ends.
                std::string label;
                std::size_t label_end = 0;
                for (explain::Message key : kLabels) {
                    // The blank after the label keeps a label from matching a longer one that
                    // begins with the same words. It is also why label_end is one less than the
                    // size of this text: it points at that blank, where the search for the value
                    // begins.
                    const std::string start = "  " + (*words)(key) + " ";
                    if (line.compare(0, start.size(), start) != 0) continue;
                    label = tools::english()(key);
                    label_end = start.size() - 1;
                }
                // Lines of the option table begin with the option itself and not with a label from
                // the table. Their label ends at the first blank after the two of the indent.
                if (line.rfind("  +", 0) == 0) {
                    label = "option";
                    label_end = line.find(' ', 2);
                }
                // Picks out the lines of settings that were read by their shape: an indent of
                // four, a section in brackets and a quoted value. Lines about windows can have
                // quotes and brackets too, but they carry a handle, so a line with 0x is passed
                // over.
                if (line.rfind("    ", 0) == 0 && line.find(" \"") != std::string::npos &&
                    line.find("[") != std::string::npos && line.find("0x") == std::string::npos) {
                    // A key read and its value: "    USER_NAME in [USER_INFO]   \"Rookie\"".
                    read_columns.insert(tools::display_width(line.substr(0, line.find(" \"") + 1)));
                }
                if (label.empty()) continue;
                labels_seen.insert(label);
                // The value: the first text after the label and its blanks.
                const std::size_t value = line.find_first_not_of(' ', label_end);
                // This has to stop the test: without a value the column measured below would be
                // the width of the whole line, which says nothing about where the value begins.
                ASSERT_NE(value, std::string::npos) << line;
                // Measured in console columns because a Japanese character takes two of them but
                // three bytes. A four-column label such as "note" or "パス" needs an indent of 2 and
                // 15 blanks to put its value after 21 columns, while the number of bytes differs
                // between the two.
                EXPECT_EQ(tools::display_width(line.substr(0, value)), kValueColumn) << line;
            }
        }
    }
    for (explain::Message key : kLabels) {
        EXPECT_EQ(labels_seen.count(tools::english()(key)), 1u) << tools::english()(key);
    }
    // Comparing with a set of exactly one column fails when two lines disagree and also when no
    // such line was found at all.
    EXPECT_EQ(read_columns, (std::set<std::size_t>{35})) << "the values read start at more than one column";
}

// The words in the English report are the same as before they came from the message table: a few
// whole lines of the moved texts, with their counts.
TEST(ReportLanguageTest, EnglishLinesOfTheMovedTexts) {
    // The lines of all the cases are put together, so a text below only has to appear in one of
    // the runs and the list does not say which. A case may move a line to another run without
    // failing this test.
    std::vector<std::string> english;
    for (const LanguageCase& c : language_cases()) {
        const Rendered rendered = render(c);
        english.insert(english.end(), rendered.english.begin(), rendered.english.end());
    }
    for (const std::string& line : std::vector<std::string>{
             "  note               there is no such file; shown is what korvel would do if it were there",
             "  input              \"x\" (1 character)",
             "  configured points  (10, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0) (0, 0)",
             "  (not shown: the input uses every byte that could stand for its passwords; --show-secrets shows it)",
             "  - quick join is on and the game window is found, but the game window did not answer within 5 s (it "
             "may be busy, loading a map): korvel clicks and types nothing, and does not start the game",
             "  - note: quick join is on, but the browser sent no address (+joinServer): when it joins through the "
             "game window, korvel clears that field and types nothing there",
         }) {
        EXPECT_NE(std::find(english.begin(), english.end(), line), english.end()) << line;
    }
}

// The runs above reach every text these sections took into the message tables: the longest stretch of
// each Japanese text between its placeholders is somewhere in their reports.
TEST(ReportLanguageTest, TheRunsReachEveryMovedText) {
    std::string japanese;
    for (const LanguageCase& c : language_cases()) {
        for (const std::string& line : render(c).japanese) japanese += line + "\n";
    }
    // Only the longest stretch is looked up. Short ones, such as a comma or a bracket between two
    // placeholders, would be found in almost any report and prove nothing about the text they came
    // from.
    for (explain::Message key : kMovedTexts) {
        const char* text = explain::text_of(key, tools::Language::Japanese);
        std::string longest;
        std::string stretch;
        // The loop has no end condition of its own, because the zero at the end of the text must
        // still pass through the body: it closes the last stretch, which may be the longest, and
        // only then breaks.
        for (const char* at = text;; ++at) {
            // A placeholder (or a choice on one) and a line's end end a stretch (the line's indent
            // begins the next).
            int number = 0;
            // The length of the placeholder that begins here, or 0 when there is none. The number
            // it reports is not needed. At the closing zero the call is skipped, as nothing is
            // left to read.
            const std::size_t placeholder = *at == '\0' ? 0 : tools::placeholder_at(at, 0, number);
            if (*at == '\0' || *at == '\n' || placeholder > 0) {
                if (stretch.size() > longest.size()) longest = stretch;
                stretch.clear();
                if (*at == '\0') break;
                // Skips the rest of the placeholder, less the one byte that the loop's own step
                // adds: for a placeholder of 3 bytes it moves on 2 here and 1 there. Without the
                // minus one the first byte after it would be lost from the next stretch, and if
                // that byte were the closing zero the loop would run past the end of the text.
                if (placeholder > 0) at += placeholder - 1;
            } else {
                stretch += *at;
            }
        }
        EXPECT_NE(japanese.find(longest), std::string::npos) << longest;
    }
}

}  // namespace
}  // namespace korvel::explain
