"""The 126 skills: their family and target rule, and the player-facing description of each."""

# Target rules in the order every ten-skill block uses.
RULES = ['near', 'lead', 'end', 'maxhp', 'minhp', 'maxdef', 'mindef', 'lead2', 'lead3', 'all']

RULE_JA = {
    'near': '射程内でいちばん近い敵1体',
    'lead': '射程内でいちばん先を進む敵1体',
    'end': '射程内でいちばん後ろの敵1体',
    'maxhp': '射程内でHPがいちばん多い敵1体',
    'minhp': '射程内でHPがいちばん少ない敵1体',
    'maxdef': '射程内で防御力がいちばん高い敵1体',
    'mindef': '射程内で防御力がいちばん低い敵1体',
    'lead2': '射程内の先頭から敵2体',
    'lead3': '射程内の先頭から敵3体',
    'all': '射程内の敵すべて',
}
RULE_EN = {
    'near': 'the nearest enemy in range',
    'lead': 'the enemy in range furthest along the road',
    'end': 'the rearmost enemy in range',
    'maxhp': 'the enemy in range with the most HP',
    'minhp': 'the enemy in range with the least HP',
    'maxdef': 'the enemy in range with the highest defence',
    'mindef': 'the enemy in range with the lowest defence',
    'lead2': 'the two leading enemies in range',
    'lead3': 'the three leading enemies in range',
    'all': 'every enemy in range',
}

# First skill of each ten-skill block and its family.
BLOCKS = [(0, 'plain'), (10, 'nodef'), (20, 'kill'), (35, 'mana'), (45, 'slow'),
          (55, 'stop'), (65, 'push'), (75, 'defdown'), (86, 'sup_atk'), (96, 'sup_speed'),
          (106, 'sup_crit'), (116, 'sup_critdmg')]
BOSS_RATES = {30: '1.5', 31: '2', 32: '2.5', 33: '3', 34: '5'}


def _build():
    family, rule = {}, {}
    for start, fam in BLOCKS:
        for i in range(10):
            family[start + i], rule[start + i] = fam, RULES[i]
    for k in BOSS_RATES:
        family[k], rule[k] = 'boss', 'lead'
    family[85], rule[85] = 'none', 'lead'
    return family, rule


FAMILY, RULE = _build()


def spread(skill):
    """How many enemies one firing hits: 1, 2, 3 or 'all'."""
    return {'lead2': 2, 'lead3': 3, 'all': 'all'}.get(RULE[skill], 1)


def _effect(skill):
    fam, r = FAMILY[skill], RULE[skill]
    t_ja, t_en = RULE_JA[r], RULE_EN[r]
    if fam == 'plain':
        return t_ja + 'を攻撃する。', 'Attacks ' + t_en + '.'
    if fam == 'nodef':
        return (t_ja + 'に、防御力を無視したダメージを与える。',
                'Hits ' + t_en + ' for damage that ignores defence.')
    if fam == 'kill':
        return (t_ja + 'を攻撃する。ボス以外なら1%の確率で一撃で倒す。',
                'Attacks ' + t_en + '. Each shot has a 1% chance to defeat a non-boss '
                'enemy outright.')
    if fam == 'boss':
        rate = BOSS_RATES[skill]
        return (t_ja + 'を攻撃する。その敵がボスならダメージ' + rate + '倍。',
                'Attacks ' + t_en + '; deals ' + rate + '× damage when that enemy is a '
                'boss.')
    if fam == 'mana':
        return (t_ja + 'を攻撃し、当たるたびにマナを1+ダメージ÷1000回復する。',
                'Attacks ' + t_en + '. Every hit restores 1 mana plus 1 per 1000 damage.')
    if fam == 'slow':
        return (t_ja + 'を攻撃する。10%の確率で2.5秒間、敵の足を30%までおそくする。',
                'Attacks ' + t_en + '. 10% chance per hit to slow the enemy to 30% speed '
                'for 2.5 s (stacks).')
    if fam == 'stop':
        return (t_ja + 'を攻撃する。10%の確率で敵を3秒間その場に止める。',
                'Attacks ' + t_en + '. 10% chance per hit to stop the enemy for 3 s '
                '(stacks).')
    if fam == 'push':
        return (t_ja + 'を攻撃する。10%の確率で敵をスタート地点までおし戻す（ボスには効かない）。',
                'Attacks ' + t_en + '. 10% chance per hit to push the enemy back to the '
                'start of the road (not bosses).')
    if fam == 'defdown':
        return (t_ja + 'を攻撃し、当たるたびに敵の防御力を5%下げる。',
                'Attacks ' + t_en + '. Every hit lowers the defence of the enemy it strikes '
                'by 5%.')
    if fam == 'none':
        return ('敵の列を見守るだけで、攻撃しない。',
                'Only watches the enemy line; never attacks.')
    support = {
        'sup_atk': ('味方全員のダメージ', 'the damage of every friend'),
        'sup_speed': ('味方全員の攻撃スピード', 'the attack speed of every friend'),
        'sup_crit': ('味方全員の会心率', 'the critical chance of every friend'),
        'sup_critdmg': ('味方全員の会心ダメージ', 'the critical damage of every friend'),
    }[fam]
    step = '1' if fam == 'sup_crit' else '3'
    unit_ja = 'ポイント' if fam == 'sup_crit' else '%'
    unit_en = ' point' if fam == 'sup_crit' else '%'
    return (t_ja + 'を攻撃する。場にいる間、' + support[0] + 'を' + step + unit_ja +
            '上げる（合体レベルごとに+' + step + unit_ja + '）。',
            'Attacks ' + t_en + '. While on the field it raises ' + support[1] + ' by ' +
            step + unit_en + ' (+' + step + unit_en + ' per fusion level).')


def description_rows():
    rows = []
    for k in range(126):
        ja, en = _effect(k)
        rows.append(dict(ActionNumber=k, Disc=ja, Disc_en=en))
    return rows
