# The failure items' labels, lines 1200 + item: composed from a small vocabulary per
# language and the item's number, so the 158 named items stay in step in all seven
# languages. Items 82 to 97 have no role and no line.
from lang_table import LANGS

# Per language: the words, then how a numbered, sided or per-engine item is put together.
WORDS = {
    "english": dict(
        vacuum="Vacuum", asi="Airspeed ind.", ahz="Attitude ind.", alt="Altimeter", tsi="Turn & slip",
        dgy="Heading gyro", vvi="Vert. speed ind.", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Localizer", gls="Glide slope", ail="Aileron", elv_u="Elevator up", elv_d="Elevator down",
        rud="Rudder", trim_ail="Aileron trim", trim_elv="Elevator trim", trim_rud="Rudder trim", flp="Flaps",
        flp_off="Flap departs", slt="Slats", thr="Throttle", leg="Gear leg", tire="Tyre", antice="Anti-ice",
        clights="Cockpit lights", esys="Electrics", hydsys="Hydraulics", stbaug="Stab. augment.",
        otto="Autopilot", trotor="Tail rotor", feather="Feathering", engine="Engine", fail="failure",
        sep="separation", pshaft="prop shaft", revlok="reverser", oilpmp="oil pump", fuepmp="fuel pump",
        genera="generator", invert="inverter", fadec="FADEC", wing="Wing", hstb="Horiz. stab.",
        vstb="Vert. stab.", mwing="Misc. wing", pyl="Pylon", left="left", right="right",
        sided="{side} {part}", eng="{engine} {n} {what}"),
    "french": dict(
        vacuum="Dépression", asi="Badin", ahz="Horizon", alt="Altimètre", tsi="Bille-aiguille",
        dgy="Conservateur", vvi="Variomètre", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Localizer", gls="Glide", ail="Aileron", elv_u="Profondeur haut", elv_d="Profondeur bas",
        rud="Direction", trim_ail="Trim ailerons", trim_elv="Trim profond.", trim_rud="Trim direction",
        flp="Volets", flp_off="Perte volet", slt="Becs", thr="Manette gaz", leg="Jambe train", tire="Pneu",
        antice="Antigivrage", clights="Éclairage cabine", esys="Électricité", hydsys="Hydraulique",
        stbaug="Stabilisation", otto="Pilote auto", trotor="Rotor anticouple", feather="Mise drapeau",
        engine="moteur", fail="Panne", sep="Perte", pshaft="Arbre hélice", revlok="Inverseur",
        oilpmp="Pompe huile", fuepmp="Pompe carb.", genera="Génératrice", invert="Onduleur", fadec="FADEC",
        wing="Aile", hstb="Empennage hor.", vstb="Dérive", mwing="Aile div.", pyl="Pylône", left="gauche",
        right="droite", sided="{part} {side}", eng="{what} {engine} {n}"),
    "german": dict(
        vacuum="Unterdruck", asi="Fahrtmesser", ahz="Horizont", alt="Höhenmesser", tsi="Wendezeiger",
        dgy="Kurskreisel", vvi="Variometer", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Landekurs", gls="Gleitweg", ail="Querruder", elv_u="Höhenruder hoch", elv_d="Höhenruder tief",
        rud="Seitenruder", trim_ail="Trimm quer", trim_elv="Trimm Höhe", trim_rud="Trimm Seite",
        flp="Klappen", flp_off="Klappe ab", slt="Vorflügel", thr="Gashebel", leg="Fahrwerk", tire="Reifen",
        antice="Enteisung", clights="Cockpitlicht", esys="Bordnetz", hydsys="Hydraulik",
        stbaug="Stabilisierung", otto="Autopilot", trotor="Heckrotor", feather="Segelstellung",
        engine="Triebwerk", fail="Ausfall", sep="Abriss", pshaft="Welle", revlok="Umkehr",
        oilpmp="Ölpumpe", fuepmp="Kraftst.pumpe", genera="Generator", invert="Wechselr.", fadec="FADEC",
        wing="Flügel", hstb="Höhenflosse", vstb="Seitenflosse", mwing="Zusatzflügel", pyl="Pylon",
        left="links", right="rechts", sided="{part} {side}", eng="{engine} {n} {what}"),
    "italian": dict(
        vacuum="Depressione", asi="Anemometro", ahz="Orizzonte", alt="Altimetro", tsi="Virosbandom.",
        dgy="Girodirezion.", vvi="Variometro", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Localizzatore", gls="Sentiero pl.", ail="Alettone", elv_u="Equilibr. su", elv_d="Equilibr. giù",
        rud="Timone", trim_ail="Trim alettoni", trim_elv="Trim equilibr.", trim_rud="Trim timone",
        flp="Flap", flp_off="Flap staccato", slt="Slat", thr="Manetta", leg="Gamba carrello",
        tire="Pneumatico", antice="Antighiaccio", clights="Luci cabina", esys="Impianto el.",
        hydsys="Idraulica", stbaug="Stabilizzaz.", otto="Autopilota", trotor="Rotore coda",
        feather="Bandiera", engine="motore", fail="Guasto", sep="Distacco", pshaft="Albero elica",
        revlok="Invertitore", oilpmp="Pompa olio", fuepmp="Pompa carb.", genera="Generatore",
        invert="Inverter", fadec="FADEC", wing="Ala", hstb="Stabilizz. or.", vstb="Deriva",
        mwing="Ala varia", pyl="Pilone", left="sinistra", right="destra", sided="{part} {side}",
        eng="{what} {engine} {n}"),
    "spanish": dict(
        vacuum="Vacío", asi="Anemómetro", ahz="Horizonte", alt="Altímetro", tsi="Bastón y bola",
        dgy="Direccional", vvi="Variómetro", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Localizador", gls="Senda planeo", ail="Alerón", elv_u="Timón prof. arriba",
        elv_d="Timón prof. abajo", rud="Timón", trim_ail="Compens. alerón", trim_elv="Compens. prof.",
        trim_rud="Compens. timón", flp="Flaps", flp_off="Flap perdido", slt="Slats", thr="Gases",
        leg="Pata tren", tire="Neumático", antice="Antihielo", clights="Luces cabina",
        esys="Eléctrico", hydsys="Hidráulico", stbaug="Estabilización", otto="Piloto auto",
        trotor="Rotor cola", feather="Embanderado", engine="motor", fail="Fallo", sep="Pérdida",
        pshaft="Eje hélice", revlok="Reversa", oilpmp="Bomba aceite", fuepmp="Bomba comb.",
        genera="Generador", invert="Inversor", fadec="FADEC", wing="Ala", hstb="Estabiliz. hor.",
        vstb="Deriva", mwing="Ala varia", pyl="Pilón", left="izq.", right="der.", sided="{part} {side}",
        eng="{what} {engine} {n}"),
    "korean": dict(
        vacuum="진공", asi="속도계", ahz="자세계", alt="고도계", tsi="선회계", dgy="방향 자이로",
        vvi="승강계", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME", loc="로컬라이저",
        gls="활공각", ail="보조익", elv_u="승강타 위", elv_d="승강타 아래", rud="방향타",
        trim_ail="보조익 트림", trim_elv="승강타 트림", trim_rud="방향타 트림", flp="플랩",
        flp_off="플랩 이탈", slt="슬랫", thr="스로틀", leg="착륙 장치", tire="타이어", antice="방빙",
        clights="조종실 조명", esys="전기 계통", hydsys="유압 계통", stbaug="안정 증대", otto="자동 조종",
        trotor="꼬리 회전익", feather="페더링", engine="엔진", fail="고장", sep="이탈", pshaft="프롭 축",
        revlok="역추진", oilpmp="오일 펌프", fuepmp="연료 펌프", genera="발전기", invert="인버터",
        fadec="FADEC", wing="날개", hstb="수평 안정판", vstb="수직 안정판", mwing="기타 날개",
        pyl="파일론", left="왼쪽", right="오른쪽", sided="{side} {part}", eng="{engine} {n} {what}"),
    "portugese": dict(
        vacuum="Vácuo", asi="Velocímetro", ahz="Horizonte", alt="Altímetro", tsi="Pau e bola",
        dgy="Direcional", vvi="Variômetro", efis="EFIS", nav="NAV", adf="ADF", gps="GPS", dme="DME",
        loc="Localizador", gls="Rampa", ail="Aileron", elv_u="Profundor cima", elv_d="Profundor baixo",
        rud="Leme", trim_ail="Compens. aileron", trim_elv="Compens. prof.", trim_rud="Compens. leme",
        flp="Flapes", flp_off="Flape solto", slt="Slats", thr="Manete", leg="Perna trem",
        tire="Pneu", antice="Antigelo", clights="Luzes cabine", esys="Elétrico", hydsys="Hidráulico",
        stbaug="Estabilização", otto="Piloto auto", trotor="Rotor cauda", feather="Embandeiramento",
        engine="motor", fail="Falha", sep="Perda", pshaft="Eixo hélice", revlok="Reverso",
        oilpmp="Bomba óleo", fuepmp="Bomba comb.", genera="Gerador", invert="Inversor", fadec="FADEC",
        wing="Asa", hstb="Estabiliz. hor.", vstb="Deriva", mwing="Asa diversa", pyl="Pilone",
        left="esq.", right="dir.", sided="{part} {side}", eng="{what} {engine} {n}"),
}


def _labels(w):
    def sided(part, side):
        return w["sided"].format(part=w[part], side=w[side])

    def eng(what, n):
        return w["eng"].format(engine=w["engine"], n=n, what=w[what])

    out = {}
    names = ["vacuum", "asi", "ahz", "alt", "tsi", "dgy", "vvi"]
    for i, k in enumerate(names):
        out[i] = w[k]
    out[7], out[8] = f"{w['efis']} 1", f"{w['efis']} 2"
    out[9], out[10] = f"{w['nav']} 1", f"{w['nav']} 2"
    out[11], out[12] = f"{w['adf']} 1", f"{w['adf']} 2"
    out[13], out[14], out[15], out[16] = w["gps"], w["dme"], w["loc"], w["gls"]
    out[17], out[18] = sided("ail", "left"), sided("ail", "right")
    out[19], out[20] = w["elv_u"], w["elv_d"]
    out[21], out[22] = sided("rud", "left"), sided("rud", "right")
    out[23], out[24], out[25] = w["trim_ail"], w["trim_elv"], w["trim_rud"]
    out[26], out[27] = sided("flp", "left"), sided("flp", "right")
    out[28], out[29] = sided("flp_off", "left"), sided("flp_off", "right")
    out[30], out[31] = w["slt"], w["thr"]
    for n in range(5):
        out[32 + n] = f"{w['leg']} {n + 1}"
        out[37 + n] = f"{w['tire']} {n + 1}"
    for i, k in enumerate(["antice", "clights", "esys", "hydsys", "stbaug", "otto", "trotor", "feather"]):
        out[42 + i] = w[k]
    for start, what in ((50, "fail"), (58, "sep"), (66, "pshaft"), (74, "revlok"), (98, "oilpmp"),
                        (106, "fuepmp"), (114, "genera"), (122, "invert"), (130, "fadec")):
        for n in range(8):
            out[start + n] = eng(what, n + 1)
    for n in range(4):
        out[138 + 2 * n] = sided("wing", "left").replace(w["wing"], f"{w['wing']} {n + 1}")
        out[139 + 2 * n] = sided("wing", "right").replace(w["wing"], f"{w['wing']} {n + 1}")
    out[146], out[147] = sided("hstb", "left"), sided("hstb", "right")
    out[148], out[149] = f"{w['vstb']} 1", f"{w['vstb']} 2"
    for n in range(8):
        out[150 + n] = f"{w['mwing']} {n + 1}"
        out[158 + n] = f"{w['pyl']} {n + 1}a"
        out[166 + n] = f"{w['pyl']} {n + 1}b"
    return out


def _table():
    per_lang = [_labels(WORDS[lang]) for lang in LANGS]
    items = sorted(per_lang[0])
    assert len(items) == 158 and not any(82 <= i <= 97 for i in items), len(items)
    return {1200 + i: tuple(p[i] for p in per_lang) for i in items}


FAILURE_TEXT = _table()
