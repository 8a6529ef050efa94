#!/usr/bin/env python3
"""Writes the story table: the prologue and the tutorial talks of the first map."""
import os
import sys

HINOKO, SHIZUKU, MEBAE = 'CharacterImage/chara_000', 'CharacterImage/chara_020', \
    'CharacterImage/chara_040'
GLOOMBALL, LEAFGLOOM, GREAT_GLOOMBALL = 'CharacterImage/chara_100', \
    'CharacterImage/chara_101', 'CharacterImage/chara_140'
N = 'none'

# story number -> lines of (enemy picture 0, enemy picture 1, own picture, Japanese, English)
SCENES = {
    -1: [  # prologue: first start, before the name entry
        (N, N, N, 'ここは空にうかぶ島、ふわりん島。', 'This is Fuwarin Isle — an island that floats in the sky.'),
        (N, N, N, '雲のように軽い精霊、ふわりんたちがのんびりくらしている。', 'Cloud-light spirits called fuwarin live here in peace.'),
        (N, N, HINOKO, 'あっ、目がさめた？ぼくはひのこ。ふわりんの見習いだよ！', 'Oh! You are awake? I am Hinoko — an apprentice fuwarin!'),
        (GLOOMBALL, N, HINOKO, 'たいへんなんだ。どんよりしたモヤたちが島にせめてきたの。', 'We are in trouble. Gloomy creatures called Moya are invading the isle.'),
        (GLOOMBALL, LEAFGLOOM, HINOKO, 'モヤが島のまん中の「わたぐもの木」にたどりつくと…', 'If the Moya reach the Cotton Cloud Tree at the heart of the isle…'),
        (GLOOMBALL, LEAFGLOOM, HINOKO, '木がしぼんで、島ごと空から落ちちゃうんだ！', 'the Tree will wilt and the whole isle will fall from the sky!'),
        (N, N, HINOKO, 'おねがい、ぼくたちの指揮官になって！', 'Please — be our commander!'),
        (N, N, HINOKO, 'まずは、きみの名前をおしえてくれる？', 'First of all — what is your name?'),
    ],
    -10: [  # before stage 1: summoning and mana
        (GLOOMBALL, N, HINOKO, 'モヤ玉が来たよ！道にそって木をめざしてる。', 'Here come the Gloomballs! They follow the road to the Tree.'),
        (GLOOMBALL, N, HINOKO, '下のボタンをタップすると、マナを使ってぼくを呼び出せるよ。', 'Tap my button at the bottom to spend mana and summon me.'),
        (GLOOMBALL, N, HINOKO, 'マナは時間とともにたまるし、敵を倒してもふえるんだ。', 'Mana refills over time and every defeated enemy adds more.'),
        (GLOOMBALL, N, HINOKO, '呼んだ仲間は、射程に入った敵を自動でこうげきするよ。', 'Summoned friends attack any enemy in their range on their own.'),
        (GLOOMBALL, N, HINOKO, 'モヤが3体ゴールに着いたら負け。さあ、いこう！', 'If three Moya reach the goal we lose. Let us go!'),
    ],
    -20: [  # after the first win of stage 1: a new friend and the party screen
        (N, N, HINOKO, 'やったね！モヤ玉を追いはらったよ。', 'We did it! The Gloomballs are gone.'),
        (N, N, SHIZUKU, 'はじめまして、しずくです。わたしも手伝います！', 'Nice to meet you. I am Shizuku — let me help too!'),
        (N, N, HINOKO, 'パーティ画面で、しずくをデッキにドラッグしてあげてね。', 'On the party screen drag Shizuku into your deck.'),
        (N, N, SHIZUKU, '水は火に強くて、木に弱いの。敵の色もよく見てね。', 'Water beats fire but loses to tree. Watch the enemy colours.'),
    ],
    -11: [  # before stage 2: fusion
        (GLOOMBALL, N, HINOKO, '同じ仲間が2体ならんだら、かたほうをもうかたほうに重ねてみて。', 'When two of the same friend stand on the field drop one onto the other.'),
        (GLOOMBALL, N, HINOKO, '合体すると攻撃力が2.2倍！マスもひとつあくよ。', 'They fuse and attack grows 2.2 times. It frees a slot as well!'),
        (GLOOMBALL, N, SHIZUKU, '合体できるのは、同じ仲間で同じ合体レベルどうしだけ。', 'Only the same friend at the same fusion level can fuse.'),
        (GLOOMBALL, N, HINOKO, '合体は4回まで。いちばん強いぼくを見せてあげる！', 'Up to four fusions. I will show you my strongest self!'),
    ],
    -21: [  # after the first win of stage 2: crystals and gacha
        (N, N, HINOKO, 'クリスタルをもらったよ！', 'We got crystals!'),
        (N, N, HINOKO, 'クリスタルやゴールドは、ガチャで新しい仲間を呼ぶのに使えるよ。', 'Spend crystals or gold at the gacha to meet new friends.'),
        (N, N, SHIZUKU, '同じ仲間がもう一度来ると、その子が少し強くなるの。', 'Meeting a friend again makes that friend a little stronger.'),
    ],
    -12: [  # before stage 3: selling
        (GLOOMBALL, LEAFGLOOM, HINOKO, 'マスがいっぱいになったら、仲間をマナのところへドラッグしてみて。', 'When the field is full drag a friend onto the mana gauge.'),
        (GLOOMBALL, LEAFGLOOM, HINOKO, 'コストの半分のマナがもどってくる。これが「売る」だよ。', 'That sells it and returns half its cost as mana.'),
        (GLOOMBALL, LEAFGLOOM, SHIZUKU, '合体した子ほど高く売れるから、上手に入れかえてね。', 'Fused friends sell for more. Swap them around wisely.'),
    ],
    -22: [  # after the first win of stage 3: the first item
        (N, N, HINOKO, 'アイテム「ちからのクッキー」を見つけたよ！', 'You found an item — the Power Cookie!'),
        (N, N, HINOKO, 'アイテムボックスでえらぶと、いまのデッキに持っていけるよ。', 'Choose it in the item box to take it along with the current deck.'),
        (N, N, SHIZUKU, 'バトル中にボタンを押すと1回使えるの。なくならないから安心して。', 'Press its button in battle to use it once. You keep it for next time.'),
    ],
    -13: [  # before stage 4: battle speed and what lies ahead
        (GLOOMBALL, LEAFGLOOM, HINOKO, 'モヤがどんどんふえてきた…！', 'More and more Moya are coming…!'),
        (GLOOMBALL, LEAFGLOOM, HINOKO, '上のスピードボタンで、バトルを2倍や4倍の速さにできるよ。', 'The speed button at the top runs the battle at 2× or 4×.'),
        (GREAT_GLOOMBALL, N, SHIZUKU, 'この先で、大きなモヤの親玉が待っているみたい。', 'A huge Moya chief seems to be waiting up ahead.'),
        (GREAT_GLOOMBALL, N, HINOKO, 'レベルアップやきそトレーニングで、みんなを強くしておこう。', 'Level up your friends and try basic training to grow stronger.'),
        (N, N, HINOKO, 'いっしょにがんばろう、指揮官！', 'Let us do our best — Commander!'),
    ],
}
ORDER = [-1, -10, -20, -11, -21, -12, -22, -13]
COLUMNS = ['StoryNumber', 'TalkNumber', 'EnemyImage0', 'EnemyImage1', 'MyImage0', 'Talk',
           'Talk_en']


def rows():
    out = []
    for number in ORDER:
        for talk, line in enumerate(SCENES[number]):
            fields = [str(number), str(talk)] + list(line)
            for f in fields:
                if ',' in f or '\n' in f:
                    raise ValueError('story %d line %d: %r holds a comma' % (number, talk, f))
            out.append(','.join(fields))
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
    path = os.path.join(assets, 'Table', 'kalvento - story_table.csv')
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write('\n'.join([','.join(COLUMNS)] + rows()) + '\n')


if __name__ == '__main__':
    main()
