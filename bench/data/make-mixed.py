#!/usr/bin/env python3
"""Makes chat-mixed-10k.txt from chat-10k.txt: the same lines, except that one line in five
(each fifth line) is replaced, with a fixed seed, by a chat line in another script or with
emoji sequences, formatting codes and links included as the Latin lines have them.

    python3 bench/data/make-mixed.py > bench/data/chat-mixed-10k.txt
"""
import os
import random

WORDS = {
    "hebrew": "שלום מה שלומך היום תודה רבה אני בסדר גמור נתראה מחר בערב עם כולם בבית הספר".split(),
    "arabic": "مرحبا كيف حالك اليوم شكرا جزيلا أنا بخير سنلتقي غدا في المساء مع الجميع في المدرسة".split(),
    "persian": "سلام حال شما چطور است امروز خیلی ممنون من خوبم فردا شب همدیگر را می بینیم".split(),
    "hindi": "नमस्ते आप कैसे हैं आज बहुत धन्यवाद मैं ठीक हूँ कल शाम मिलते हैं सबके साथ स्कूल में".split(),
    "bengali": "নমস্কার আপনি কেমন আছেন আজ অনেক ধন্যবাদ আমি ভালো আছি কাল সন্ধ্যায় দেখা হবে".split(),
    "tamil": "வணக்கம் நீங்கள் எப்படி இருக்கிறீர்கள் இன்று மிக்க நன்றி நான் நலம் நாளை மாலை சந்திப்போம்".split(),
    "thai": "สวัสดี ครับ วันนี้ เป็น อย่างไร บ้าง ขอบคุณ มาก ผม สบายดี พรุ่งนี้ เจอกัน ตอนเย็น".split(),
    "chinese": "你好 今天 怎么样 非常 感谢 我 很好 明天 晚上 见 大家 一起 学校 吃饭 了吗".split(),
    "japanese": "こんにちは 今日は どう ですか ありがとう ございます 元気 です 明日 の 夜 会いましょう".split(),
    "russian": "привет как дела сегодня спасибо большое у меня всё хорошо увидимся завтра вечером".split(),
    "vietnamese": "Xin chào bạn khỏe không hôm nay cảm ơn rất nhiều tôi khỏe hẹn gặp lại tối mai".split(),
}
EMOJI = ["👩‍💻", "👨‍👩‍👧‍👦", "👋🏽", "👍🏿", "🇩🇪", "🇯🇵", "🇧🇷", "1️⃣", "#️⃣", "❤️", "🏳️‍🌈", "🧑🏾‍🚀", "😂", "🙏", "🎉"]
LATIN = ["ok", "lol", "https://example.org/x?y=1", "42", "2024", "bob:", "(brb)"]
CODES = ["\x02", "\x1f", "\x0f", "\x034", "\x0312,1", "\x16"]


def mixed_line(rng):
    kind = rng.choice(sorted(WORDS) + ["emoji", "emoji"])
    if kind == "emoji":
        words = [rng.choice(EMOJI) if rng.random() < 0.6 else rng.choice(WORDS["russian"] + LATIN)
                 for _ in range(rng.randint(3, 12))]
    else:
        words = [rng.choice(WORDS[kind]) for _ in range(rng.randint(4, 18))]
        for _ in range(rng.randint(0, 2)):
            words.insert(rng.randint(0, len(words)), rng.choice(LATIN + EMOJI))
    if rng.random() < 0.3:
        at = rng.randint(0, len(words) - 1)
        words[at] = rng.choice(CODES) + words[at] + "\x0f"
    return " ".join(words)


def main():
    rng = random.Random(19)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "chat-10k.txt"), "rb") as f:
        lines = f.read().decode("utf-8", "surrogateescape").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = [mixed_line(rng) if i % 5 == 4 else line for i, line in enumerate(lines)]
    os.sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
