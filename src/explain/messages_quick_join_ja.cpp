// レポートのクイックジョインの部分（ゲームウィンドウ、手順、キー）の日本語。
#include "explain/messages.h"

namespace korvel::explain {

namespace {

// The ids are those of the English quick-join table, in the same order, so an entry added, renamed
// or removed in one needs the same change in the other. Spacing follows Japanese usage: 2 秒 as {1}
// in window.front gives "2 秒以内に", with no space after the placeholder. window.than_here ends in a
// space because より follows {0} directly in window.higher_rights, while window.than_browser needs
// none. In sequence.covered_note the 。 after {3} belongs to the outer text, so
// sequence.no_click_there and sequence.nothing_into_field end without one. The literals have no u8
// prefix, so their bytes depend on the compiler's character set settings.
const tools::Message kMessages[] = {
    // 3 つの部分で共通のことば。
    {"quick_join.semicolon", "、"},
    // ゲームウィンドウ。
    {"label.window", "ウィンドウ"},
    {"label.style", "スタイル"},
    {"window.style_caption", "{0}（タイトルバーあり）"},
    {"window.style_no_caption", "{0}（タイトルバーなし）"},
    {"window.caption", "タイトルバーあり"},
    {"window.no_caption", "タイトルバーなし"},
    {"label.rights", "権限"},
    {"window.rights_same", "ゲームのプロセスの権限は korvel-explain と同じか、それより低い"},
    {"window.rights_unknown", "ゲームのプロセスの権限はわからない"},
    {"window.higher_rights",
     "ゲームが{0}より高い権限（管理者）で動いています。権限の低いプログラムから送られたクリックとキーは "
     "Windows が捨ててしまうので、クイックジョインは何もできません。ゲームとブラウザーを同じ権限で起動してください"
     "（どちらも管理者として実行しないか、両方とも管理者として実行します）"},
    {"window.than_browser", "ブラウザー"},
    {"window.than_here", "ここで動いている korvel-explain "},
    {"label.rectangle", "外枠"},
    {"window.rectangle", "{0} から {1}: {2} × {3}"},
    {"window.no_rectangle", "読み取れません（ウィンドウが閉じたのかもしれません）"},
    {"label.metrics", "枠とタイトルバー"},
    {"window.metrics", "左右 {0} ピクセル・上下 {1} ピクセルの枠と、{2} ピクセルのタイトルバー"},
    {"window.metrics_wine", "（Wine の既定値と仮定: Linux にはこの値がありません）"},
    {"window.metrics_system", "（このシステムの値）"},
    {"label.client_area", "ゲーム画面"},
    {"window.client_area", "推定 {0} × {1}、左上隅は {2}{3}"},
    {"window.client_area_corner", "（タイトルバーのないウィンドウは、モニターの左上隅にあるものとして扱います）"},
    {"label.to_the_front", "最前面に出す"},
    {"window.front_verbose",
     "応答があるか確認し（SendMessageTimeoutA、最大 {0}）、ShowWindowAsync(SW_RESTORE)、SetForegroundWindow、"
     "SetWindowPos(HWND_TOP) の後、もう一度応答を確認します。最前面に出てそのままとどまるものとして扱います"
     "（応答しないか、{1}以内に最前面に来なければ、korvel はクリックも入力もしません）"},
    {"window.front",
     "応答があるか確認し（最大 {0}）、元の大きさに戻し（最小化も最大化もしない状態）、最前面に出すよう求めて、"
     "「常に手前に表示」でないすべてのウィンドウより上に出した後、もう一度応答を確認します。最前面に出てそのまま"
     "とどまるものとして扱います（応答しないか、{1}以内に最前面に来なければ、korvel はクリックも入力もしません）"},
    // 手順。
    {"label.clicks", "クリック"},
    {"sequence.clicks", "{0} 回、最後のクリックまで約 {1}（各クリックの前に {2} ミリ秒{3}{4}）{5}{6}"},
    {"sequence.front_wait", "。その前に、ゲームのウィンドウが前面に出るまで最大 {0}待ちます"},
    {"sequence.pointer_rest", "（マウスポインターは各位置に少なくとも {0} ミリ秒とどまります）"},
    {"sequence.once_more_first", "、最初のクリックの後にもう 1 回"},
    {"sequence.once_more_after", "、ステップ {0} の後にもう 1 回"},
    {"sequence.password_keys", "、さらにパスワードの各キーの後に {0} ミリ秒"},
    {"label.points", "クリック位置"},
    {"sequence.points_automatic", "自動: 推定したゲーム画面の幅と高さに対する割合で、その左上隅から数えます"},
    {"sequence.points_offset", "[{0}] に設定した位置に {1} を足したもの{2}"},
    {"sequence.offset_corner", "（ゲーム画面の左上隅）"},
    {"sequence.offset_none", "（足すものはありません: タイトルバーのないウィンドウなので、モニター上の座標です）"},
    {"sequence.points_configured", "設定した位置"},
    {"label.address_port", "アドレスとポート"},
    {"sequence.address_split",
     "アドレス {0} とポート {1}（どちらも +joinServer {2} から）: ブラウザーが +port を付けずにアドレスの中にポートを"
     "送ったので、アドレス欄にはホストを、ポート欄にはポートを入力します（ゲームのコマンドラインでは +joinServer を"
     "送られたまま渡します）"},
    {"label.each_point", "各位置の確認"},
    {"sequence.each_point",
     "クリックの前と、入力欄に入力する前に、korvel はその位置を押したらどのウィンドウに届くかを確かめます{0}。"
     "そこに別のプログラムのウィンドウがあれば、ゲームウィンドウをもう一度上に出し{1}、{2} ミリ秒後に確かめ直し"
     "ます。それでもまだそこにあれば、その位置でクイックジョインを終えます"},
    {"label.window_moved", "ウィンドウの移動"},
    {"sequence.window_moved",
     "クリックの前には毎回、ゲームウィンドウの位置と大きさを読み直します{0}。クリック位置を決めたあとで動いたり"
     "大きさが変わったりしていたら、そこでクイックジョインを終え、クリックもキー入力もしません"},
    {"label.keyboard_focus", "フォーカス"},
    {"sequence.keyboard_focus",
     "Backspace と 1 文字の前には毎回、ゲームウィンドウのキーボードのフォーカスがゲームの中（ゲームウィンドウか、"
     "ゲーム自身の子ウィンドウ）にあることを確かめます{0}。ほかのプログラムのウィンドウにあれば、そこで入力も"
     "クイックジョインも終えます"},
    {"sequence.api_rect", "（GetWindowRect）"},
    {"sequence.api_focus", "（GetGUIThreadInfo）"},
    {"sequence.api_point", "（WindowFromPoint、GetAncestor GA_ROOT、GetWindowThreadProcessId）"},
    {"sequence.api_raise", "（SetWindowPos HWND_TOP）"},
    {"sequence.step", "ステップ {0}"},
    {"sequence.click", "クリック {0}"},
    {"sequence.move", "移動のみ {0}"},
    {"sequence.no_click", "クリックなし {0}"},
    {"sequence.outside", "、OUTSIDE（ゲームウィンドウの外）"},
    {"sequence.clear", "、入力欄を空にする（Backspace × {0}）"},
    {"sequence.nothing_typed", "、何も入力しない: {0}"},
    {"sequence.lies_at", "、{0}"},
    {"sequence.outside_press", "OUTSIDE（ゲームウィンドウの外）: そこを押してもゲームのウィンドウには届きません{0}"},
    {"sequence.outside_but", "。そこにあるのは、{0}です"},
    {"sequence.outside_alone", "（--window で指定したウィンドウは、モニター上にそれしかないものとして扱います）"},
    {"sequence.covered_by", "{0}に覆われています"},
    {"sequence.another_window", "別のウィンドウ"},
    {"sequence.covered_note",
     "ステップ {0} で korvel はゲームウィンドウをもう一度上に出し{1}、{2} ミリ秒後に確かめ直しますが、その位置は"
     "まだゲームに届かないので、そこでクイックジョインを終えます。{3}。ゲームも起動しません。{4}"},
    {"sequence.nothing_into_field", "その入力欄には何も入力せず、その後のクリックも入力もしません"},
    {"sequence.no_click_there", "そこではクリックもキー入力もせず、その後も何もしません"},
    {"sequence.remedy_outside",
     "すべての位置がゲームウィンドウの上にある必要があります。位置がウィンドウに収まるようにゲームウィンドウを"
     "動かすか、ウィンドウの上にある位置を記録し直してください（korvel-calibrate）"},
    {"sequence.remedy_top", "そのウィンドウを閉じるか動かすか、「常に手前に表示」を外してください"},
    {"sequence.remedy", "そのウィンドウを閉じるか動かしてください"},
    {"sequence.lies_over", "{0}が今、{1} の位置に重なっています。korvel はゲームウィンドウをその上に出します"},
    {"sequence.focus_elsewhere",
     "{0}が今、ゲームウィンドウのキーボードのフォーカスを持っています。korvel が入力するときもそのままなら、キーを 1 つも"
     "送らず、その入力欄でクイックジョインを終えます"},
    {"sequence.steps_run", "ステップ {0}〜{1}"},
    {"sequence.steps_list", "ステップ {0}、{1}"},
    {"sequence.no_rectangle",
     "  ウィンドウの外枠を読み取れないので、korvel はクリック位置を計算せず、何もクリックしません\n"},
    {"sequence.ends_one", "  手順は {0} 回のクリックで終わります\n"},
    {"sequence.ends", "  手順は {0} 回のクリックで終わります\n"},
    // 位置にある、ほかのプログラムのウィンドウ。
    {"who.nobody",
     "どのプログラムのものでもないウィンドウ{0}（デスクトップか、タイトルがなく、どのプログラムのものか問い合わせ"
     "られないウィンドウ）"},
    {"who.handle", "（{0}）"},
    {"who.titled", "{2} のウィンドウ {0} {1}"},
    {"who.titled_top", "{2} の、常に手前に表示されるウィンドウ {0} {1}"},
    {"who.untitled", "{1} の、タイトルのないウィンドウ{0}"},
    {"who.untitled_top", "{1} の、タイトルのない、常に手前に表示されるウィンドウ{0}"},
    {"who.titled_unasked", "ウィンドウ {0}{1}（どのプログラムのものか問い合わせられません）"},
    {"who.titled_top_unasked", "常に手前に表示されるウィンドウ {0}{1}（どのプログラムのものか問い合わせられません）"},
    // 画面を見て待つ。
    {"label.watching", "画面を見て待つ"},
    {"watch.how",
     "画面の目印があるステップでは、クリックの前に korvel がその位置のまわりの画面を {0} ミリ秒ごとに見て、"
     "一致したらすぐにクリックします。待つのは最長で上の待ち時間までです（上の待ち時間は最長の値です）。"},
    {"watch.mode", "SEQ_WATCH=1: {0}画面が出なければ、待ち時間が終わったときにクリックします"},
    {"watch.mode_strict", "SEQ_WATCH=2（厳格）: {0}その時間内に画面が出なければ、そこでクイックジョインを終え、クリックしません"},
    {"watch.screen_of_step", "ステップ {0} の画面"},
    {"watch.unsigned", "見ない（16 進数 96 桁の SEQ{0}_SIG がない）: 決まった待ち時間で待ちます"},
    {"watch.signed", "見る。目印 {0}。{1}"},
    {"watch.one_colour", "見ない（SEQ{0}_SIG が 1 色で、読み込み中の真っ黒な画面のような 1 色の画面とも一致する）: "
                         "決まった待ち時間で待ちます"},
    {"watch.given", "今の画面は見ていません: --window で指定したウィンドウには画面がありません"},
    {"watch.no_capture", "ここでは画面を取り込めません"},
    {"watch.not_reached", "今の画面は見ていません: クイックジョインがこのステップまで進みません"},
    {"watch.unread", "画面を読み取れませんでした"},
    {"watch.matches", "今の画面は一致します"},
    {"watch.differs", "今の画面は一致しません"},
    // キー。
    {"label.keys", "キー"},
    {"keys.by_layout_verbose", "ゲームウィンドウのスレッド {1} のキーボード配列 {0} で打ちます（KEY_LAYOUT=AUTO）"},
    {"keys.by_layout", "ゲームウィンドウのキーボード配列で打ちます（KEY_LAYOUT=AUTO）"},
    {"keys.host", "。Linux では Xvfb の Wine と同じ US 配列と仮定します"},
    {"keys.given_verbose", "。--window で指定したウィンドウにはスレッドがないので、このコンソールの配列です"},
    {"keys.given", "。--window で指定したウィンドウには自分の配列がないので、このコンソールの配列を使います"},
    {"keys.jis", "JIS の表で打ちます（KEY_LAYOUT が AUTO ではありません）。文字キーは Caps Lock の規則に従います"},
    {"label.caps_lock", "Caps Lock の状態"},
    {"keys.caps_assumed", "オン（仮定: --caps-lock）"},
    {"keys.on", "オン"},
    {"keys.off", "オフ"},
    {"keys.caps_read", "{0}（{1}）"},
    {"keys.caps_verbose", "GetKeyState(VK_CAPITAL) の値 {0}"},
    {"keys.caps_linux", "Linux: オフと仮定"},
    {"keys.caps_now", "今のキーボードの状態"},
    {"keys.caps_wine", "Wine の読み取り。Wine ではランプにかかわらず常にオフと読まれるので、Caps Lock はオフにしておいてください"},
    {"keys.lower_shift", "{0}: 小文字に Shift を付けます"},
    {"keys.upper_shift", "{0}: 大文字に Shift を付けます"},
    {"label.key_codes", "キーコード"},
    {"keys.codes",
     "Windows のキーコードで表示します: 0x30 から 0x39 は数字キー、0x41 から 0x5A は文字キー、そのほかは記号の"
     "キーです。Shift+ は Shift キーを押しながら打つことを表します"},
    // 入力欄に入力するもの。
    {"typed.nothing", "、何も入力しない（{0} は未設定）"},
    {"typed.password", "、パスワード {0} を入力する（そのキーは表示しません）"},
    {"typed.text", "、{0} を入力する:"},
    {"typed.skipped", "飛ばす"},
    {"typed.no_quotes", "（値を囲む二重引用符は入力しません）"},
    {"typed.sent_other", "注意: 実際の実行ではここで別のキーを送っていて、文字どおりのキーではありません"},
    {"typed.sent_one", "注意: 実際の実行ではここで {0} 個のキーを送っていて、文字どおりのキーではありません"},
    {"typed.sent", "注意: 実際の実行ではここで {0} 個のキーを送っていて、文字どおりのキーではありません"},
};

}  // namespace

// This catalog and the English one are separate objects built from tables with equal ids, so the
// language is settled by which catalog is consulted and not by the id. Pairs such as
// sequence.ends_one and sequence.ends, or typed.sent_one and typed.sent, hold the same Japanese
// text but must both stay in the table: English words them differently for one and for several,
// and code that picks between the two ids by the count needs to find either of them in both
// languages.
const tools::Catalog kQuickJoinJapanese = tools::catalog_of(kMessages);

}  // namespace korvel::explain
